// SPDX-License-Identifier: MIT

#include "platform/widgets/ErrorReportingApplication.h"

#include "platform/widgets/MessageBoxes.h"

#include <QFont>
#include <QMessageBox>

#include <exception>
#include <utility>

namespace vexlo {

namespace {
std::function<void(const QString&)>& presenterSlot()
{
    static std::function<void(const QString&)> presenter;
    return presenter;
}
} // namespace

bool RunReportingFailures(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ErrorReportingApplication::present(QString::fromUtf8(error.what()));
    } catch (...) {
        ErrorReportingApplication::present(QStringLiteral("Erreur inattendue"));
    }
    return false;
}

ErrorReportingApplication::ErrorReportingApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The windows name the classic dialog font; fontconfig has no metric twin
    // for it and would fall back on a much wider face, so columns laid out
    // for it would overlap.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void ErrorReportingApplication::setErrorPresenter(std::function<void(const QString&)> presenter)
{
    presenterSlot() = std::move(presenter);
}

void ErrorReportingApplication::present(const QString& message)
{
    if (presenterSlot()) {
        presenterSlot()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message, QMessageBox::Ok);
    box.exec();
}

bool ErrorReportingApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    RunReportingFailures([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace vexlo
