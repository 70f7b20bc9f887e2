// SPDX-License-Identifier: MIT

#include "platform/widgets/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace vexlo {

namespace {
// Shows modal message and question boxes, unless a hook is set for the call, which then runs
// instead of the box. The title and the hooks are function-local statics, made on first use and
// shared by the whole program. A MessageBoxHooksScope swaps in its own hooks and puts the previous
// ones back when it ends.
QString& titleSlot()
{
    static QString title;
    return title;
}
} // namespace

void SetApplicationTitle(const QString& title)
{
    titleSlot() = title;
}

QString ApplicationTitle()
{
    return titleSlot();
}

MessageBoxHooks& MessageBoxHooks::current()
{
    static MessageBoxHooks hooks;
    return hooks;
}

// The hooks in force are moved into the scope, so nested scopes must end in the reverse order of
// their making for each to restore the right set.
MessageBoxHooksScope::MessageBoxHooksScope(MessageBoxHooks hooks) : previous_(std::move(MessageBoxHooks::current()))
{
    MessageBoxHooks::current() = std::move(hooks);
}

MessageBoxHooksScope::~MessageBoxHooksScope()
{
    MessageBoxHooks::current() = std::move(previous_);
}

void ShowMessage(const QString& text, QWidget* parent)
{
    if (const auto& hook = MessageBoxHooks::current().showMessage) {
        hook(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool ConfirmYesNo(const QString& question, const QString& title, QWidget* parent)
{
    if (const auto& hook = MessageBoxHooks::current().confirm)
        return hook(question, title);
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape or closing the box answers "Non", though Enter answers "Oui" by default.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace vexlo
