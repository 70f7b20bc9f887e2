#include "platform/ErrorReportingApplication.h"

#include "platform/MessageBoxes.h"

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
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        present(QString::fromUtf8(error.what()));
    } catch (...) {
        present(QStringLiteral("Erreur inattendue"));
    }
    return false;
}

} // namespace vexlo
