// SPDX-License-Identifier: MIT

#include "app/StartupFonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vexlo {

namespace {

// A file of the limited fonts, through which Qt is made to read the list
// again once every font is back.
QString& limitedFile()
{
    static QString file;
    return file;
}

// Whether the fonts were limited before: only the first time, at start-up,
// has Qt read no list of fonts yet, which it keeps until told they changed.
bool& limitedBefore()
{
    static bool before = false;
    return before;
}

// Has Qt read the list of fonts again when next it needs it: it does so when
// an application font comes or goes, here the font file given. Qt also takes
// the current configuration's own fonts away then.
void readFontsAgain(const QString& fontFile)
{
    const int added = QFontDatabase::addApplicationFont(fontFile);
    if (added >= 0)
        QFontDatabase::removeApplicationFont(added);
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The file the family's regular style resolves to, as Qt would find it with
// every font. Each match weighs every font the machine has: one per family.
void addFileOf(FcConfig* config, const QString& family, std::set<std::string>& files)
{
    const QByteArray name = family.toUtf8();
    Pattern asked(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), nullptr));
    if (!asked)
        return;
    FcConfigSubstitute(config, asked.get(), FcMatchPattern);
    FcDefaultSubstitute(asked.get());
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(config, asked.get(), &result));
    FcChar8* file = nullptr;
    if (found && FcPatternGetString(found.get(), FC_FILE, 0, &file) == FcResultMatch)
        files.insert(reinterpret_cast<const char*>(file));
}

// Every font of the folders the configuration names, added as the
// program's own: they can all be taken away again, which the fonts of the
// folders themselves cannot.
bool addEveryFont(FcConfig* config)
{
    std::vector<QByteArray> folders;
    FcStrList* list = FcConfigGetFontDirs(config);
    if (!list)
        return false;
    while (const FcChar8* folder = FcStrListNext(list))
        folders.emplace_back(reinterpret_cast<const char*>(folder));
    FcStrListDone(list);
    // A folder that does not exist is no failure: most configurations name
    // some in the user's home that were never made.
    for (const QByteArray& folder : folders)
        FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder.constData()));
    return true;
}

} // namespace

bool LimitFontsTo(const QStringList& families)
{
    if (FontsLimited())
        return true;
    const bool qtMayHaveRead = std::exchange(limitedBefore(), true);
    // The machine's rules and settings, read once: the same configuration
    // weighs every font for the families and then keeps only theirs. Its
    // list of the folders' fonts is made, empty, before the folders are
    // known, so that it never loads them as fonts it could not let go.
    const Config config(FcConfigCreate());
    if (!config || !FcConfigBuildFonts(config.get()) || !FcConfigParseAndLoad(config.get(), nullptr, FcTrue)
        || !addEveryFont(config.get()))
        return false;
    std::set<std::string> files;
    for (const QString& family : families)
        addFileOf(config.get(), family, files);
    FcConfigAppFontClear(config.get());
    if (files.empty())
        return false;
    for (const std::string& file : files)
        if (!FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(file.c_str())))
            return false;
    const QString limited = QFile::decodeName(files.begin()->c_str());
    // Qt forgets the whole list it read while that list's configuration is
    // still current: forgetting it takes the current configuration's own
    // fonts away, which are all the limited one has.
    if (qtMayHaveRead)
        readFontsAgain(limited);
    // The current configuration holds a reference of its own.
    if (!FcConfigSetCurrent(config.get()))
        return false;
    limitedFile() = limited;
    return true;
}

void BringBackAllFonts()
{
    if (!FontsLimited())
        return;
    FcConfig* all = FcInitLoadConfigAndFonts();
    if (!all)
        return;
    const bool current = FcConfigSetCurrent(all);
    FcConfigDestroy(all);
    if (!current)
        return;
    readFontsAgain(limitedFile());
    limitedFile().clear();
}

bool FontsLimited()
{
    return !limitedFile().isEmpty();
}

bool IsOtherWindow(const QMetaObject& clockClass, const QObject* object)
{
    return object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow() && !clockClass.cast(object);
}

AllFontsForOtherWindows::AllFontsForOtherWindows(const QMetaObject& clockClass, QObject* parent)
    : QObject(parent),
      clockClass_(clockClass)
{
    qApp->installEventFilter(this);
}

bool AllFontsForOtherWindows::eventFilter(QObject* watched, QEvent* event)
{
    // A menu is polished with the window it belongs to, long before it
    // opens; it measures its texts after it says it is about to show.
    if (event->type() == QEvent::Polish && IsOtherWindow(clockClass_, watched) && !qobject_cast<QMenu*>(watched))
        BringBackAllFonts();
    return false;
}

} // namespace vexlo
