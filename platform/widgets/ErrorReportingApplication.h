// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

#include <functional>
#include <utility>

namespace vexlo {

// Runs an event handler and shows a failure it raises in the standard error
// box, here, instead of letting it unwind through Qt's event dispatch, which
// is not exception-safe (it leaks, and may leave Qt's state half changed).
// Answers false when the handler failed.
bool RunReportingFailures(const std::function<void()>& handler);

// A handler wrapped the same way, to connect to a signal.
template <typename Handler>
auto ReportingFailures(Handler handler)
{
    return [handler](auto&&... arguments) {
        RunReportingFailures([&] { handler(std::forward<decltype(arguments)>(arguments)...); });
    };
}

// The application object. Handlers that can fail catch their failures with
// RunReportingFailures; an exception that escapes one all the same is shown
// in the standard error box and the program goes on with its next event.
class ErrorReportingApplication : public QApplication {
    Q_OBJECT
public:
    ErrorReportingApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Replaces the error box (tests); an empty function restores it.
    static void setErrorPresenter(std::function<void(const QString&)> presenter);

    // Shows a failure in the error box (or hands it to the presenter).
    static void present(const QString& message);
};

} // namespace vexlo
