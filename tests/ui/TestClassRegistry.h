#pragma once
// The window tests are one program: every tst_<name>.cpp registers its test class under
// its file's name, and the program runs the class named first on its command line
// (`ui_tests tst_clipboard [Qt Test options]`), so that each class still runs in a process
// of its own, as ctest's test of that name.
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <filesystem>
#include <map>
#include <string>

namespace pix::ui::registry {

// Runs one test class with the program's arguments after the class name.
using TestClassRunner = int (*)(int argc, char** argv);

inline std::map<std::string, TestClassRunner>& testClassRunners() {
    static std::map<std::string, TestClassRunner> runners;
    return runners;
}

struct TestClassRegistration {
    TestClassRegistration(const char* sourceFile, TestClassRunner run) {
        testClassRunners().emplace(std::filesystem::path(sourceFile).stem().string(), run);
    }
};

// What Qt Test's own main does: the application, at 96 dpi, then the class's test functions.
template <class TestClass, class Application>
int runTestClass(int argc, char** argv) {
    Application application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pix::ui::registry

// In place of QTEST_MAIN: a class that needs the window system.
#define PIXALON_WINDOW_TEST(TestClass) \
    PIXALON_TEST_CLASS_RUNNER((::pix::ui::registry::runTestClass<TestClass, QApplication>))
// In place of QTEST_GUILESS_MAIN: a class that must pass without one.
#define PIXALON_GUILESS_TEST(TestClass) \
    PIXALON_TEST_CLASS_RUNNER((::pix::ui::registry::runTestClass<TestClass, QCoreApplication>))
// A class that sets up its own application: `run` has the signature of main.
#define PIXALON_TEST_CLASS_RUNNER(run) \
    static const ::pix::ui::registry::TestClassRegistration pixalonTestClassRegistration{__FILE__, run};
