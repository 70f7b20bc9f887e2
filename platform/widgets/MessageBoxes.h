// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vexlo {

// The application's title: the caption of its message boxes.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// The plain message box: the text and an OK button.
void ShowMessage(const QString& text, QWidget* parent = nullptr);

// The confirmation box: question icon, "&Oui" and "&Non". True only for "&Oui";
// closing the box any other way answers no.
bool ConfirmYesNo(const QString& question, const QString& title, QWidget* parent = nullptr);

// Where the boxes go; tests replace them so that nothing blocks.
struct MessageBoxHooks {
    std::function<void(const QString& text)> showMessage;
    std::function<bool(const QString& question, const QString& title)> confirm;

    static MessageBoxHooks& current();
};

// Replaces the boxes for its lifetime.
class MessageBoxHooksScope {
public:
    explicit MessageBoxHooksScope(MessageBoxHooks hooks);
    ~MessageBoxHooksScope();
    MessageBoxHooksScope(const MessageBoxHooksScope&) = delete;
    MessageBoxHooksScope& operator=(const MessageBoxHooksScope&) = delete;

private:
    MessageBoxHooks previous_;
};

} // namespace vexlo
