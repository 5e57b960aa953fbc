#pragma once
#include <gtest/gtest.h>

#include "TestEditor.h"

namespace pix::testing {

// A started editor (32 x 32, transparent, pencil, brush 1) on fresh fakes for every test.
class EditorFixture : public ::testing::Test {
protected:
    TestEditor t;
    Editor& editor = t.editor;
    FakePorts& fakes = t.fakes;
};

}  // namespace pix::testing
