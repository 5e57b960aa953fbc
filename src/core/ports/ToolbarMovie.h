#pragma once
#include <string>

namespace pix {

// The toolbar seen from the core: string variables in, command strings out
// (the owner routes the toolbar's commands to Editor::fsCommand).
class ToolbarMovie {
public:
    virtual ~ToolbarMovie() = default;
    virtual void setVariable(const std::string& name, const std::string& value) = 0;
    virtual std::string getVariable(const std::string& name) const = 0;
};

}  // namespace pix
