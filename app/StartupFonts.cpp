// SPDX-License-Identifier: MIT

#include "app/StartupFonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QRegularExpression>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <set>
#include <string>

namespace vexlo {

namespace {

// A file of the limited fonts, through which Qt is made to read the list
// again once every font is back.
QString& limitedFile()
{
    static QString file;
    return file;
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The file the family's regular style resolves to, as Qt would find it with
// every font. Each match weighs every font the machine has: one per family.
void addFileOf(FcConfig* all, const QString& family, std::set<std::string>& files)
{
    const QByteArray name = family.toUtf8();
    Pattern asked(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), nullptr));
    if (!asked)
        return;
    FcConfigSubstitute(all, asked.get(), FcMatchPattern);
    FcDefaultSubstitute(asked.get());
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(all, asked.get(), &result));
    FcChar8* file = nullptr;
    if (found && FcPatternGetString(found.get(), FC_FILE, 0, &file) == FcResultMatch)
        files.insert(reinterpret_cast<const char*>(file));
}

// The machine's font configuration without the folders it takes its fonts
// from: every rule and setting that shapes how a font is drawn stays.
QByteArray configurationWithoutFolders()
{
    FcChar8* path = FcConfigFilename(nullptr);
    if (!path)
        return {};
    QFile file(QFile::decodeName(reinterpret_cast<const char*>(path)));
    FcStrFree(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression folder(QStringLiteral("<dir\\b[^>]*>[^<]*</dir>"));
    text.remove(folder);
    return text.toUtf8();
}

} // namespace

bool LimitFontsTo(const QStringList& families)
{
    if (FontsLimited())
        return true;
    const QByteArray configuration = configurationWithoutFolders();
    if (configuration.isEmpty())
        return false;
    std::set<std::string> files;
    {
        FcConfig* all = FcInitLoadConfigAndFonts();
        if (!all)
            return false;
        for (const QString& family : families)
            addFileOf(all, family, files);
        FcConfigDestroy(all);
    }
    if (files.empty())
        return false;
    FcConfig* few = FcConfigCreate();
    if (!few)
        return false;
    // Made current before the files come, so that adding them loads no
    // configuration of its own; the current one holds a reference of its own.
    const bool current =
        FcConfigParseAndLoadFromMemory(few, reinterpret_cast<const FcChar8*>(configuration.constData()), FcFalse)
        && FcConfigBuildFonts(few) && FcConfigSetCurrent(few);
    FcConfigDestroy(few);
    if (!current)
        return false;
    bool ready = true;
    for (const std::string& file : files)
        ready = ready && FcConfigAppFontAddFile(few, reinterpret_cast<const FcChar8*>(file.c_str()));
    if (!ready) {
        // Every font, as before, rather than a few missing some.
        if (FcConfig* all = FcInitLoadConfigAndFonts()) {
            FcConfigSetCurrent(all);
            FcConfigDestroy(all);
        }
        return false;
    }
    limitedFile() = QFile::decodeName(files.begin()->c_str());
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
    // Qt reads the font list again when an application font comes or goes.
    const int added = QFontDatabase::addApplicationFont(limitedFile());
    if (added >= 0)
        QFontDatabase::removeApplicationFont(added);
    limitedFile().clear();
}

bool FontsLimited()
{
    return !limitedFile().isEmpty();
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
    if (event->type() == QEvent::Polish && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
        && !clockClass_.cast(watched) && !qobject_cast<QMenu*>(watched)) {
        qApp->removeEventFilter(this);
        BringBackAllFonts();
    }
    return false;
}

} // namespace vexlo
