// SPDX-License-Identifier: MIT

#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vexlo {

bool InstallFrenchQtTexts(QCoreApplication& application)
{
    // The application owns the translator, which must outlive this call because Qt goes on using
    // the installed object; only a failed load deletes it here.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace vexlo
