#pragma once

#include <QApplication>

#include <memory>

namespace pix::app {

// The window's application. Without a display it prints one line saying so and ends the
// process with status 1 (Qt would abort with a page of advice about reinstalling).
std::unique_ptr<QApplication> makeWindowApplication(int& argc, char* argv[]);

}  // namespace pix::app
