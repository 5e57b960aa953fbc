#pragma once
#include <QPushButton>

namespace pix::ui {

// A push button the language file and the tests find by `name`, wired to `handler`; Enter
// in the window does not press it unless it is the one with the keyboard.
template <class Handler>
QPushButton* namedButton(QWidget* owner, const char* name, const char* caption, Handler handler) {
    auto* push = new QPushButton(caption);
    push->setObjectName(name);
    push->setAutoDefault(false);
    QObject::connect(push, &QPushButton::clicked, owner, handler);
    return push;
}

}  // namespace pix::ui
