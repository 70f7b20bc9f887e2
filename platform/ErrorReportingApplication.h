#pragma once

#include <QApplication>

#include <functional>

namespace vexlo {

// The application object: an exception escaping an event handler is shown in
// the standard error box and the program goes on with its next event.
class ErrorReportingApplication : public QApplication {
    Q_OBJECT
public:
    ErrorReportingApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Replaces the error box (tests); an empty function restores it.
    static void setErrorPresenter(std::function<void(const QString&)> presenter);

private:
    static void present(const QString& message);
};

} // namespace vexlo
