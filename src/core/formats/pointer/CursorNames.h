#pragma once
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pix {

// A pointer role: the name of its picture, the other names programs ask for it by (the
// old X core names, GTK 2's, Qt's and Mozilla's hashes), which a theme gives as links to
// it, and the roles whose picture it shows when it has none of its own, the first of them
// that has one (an old name with a picture of its own in real themes, such as "pirate",
// falls back to "X_cursor").
struct CursorRole {
    const char* name;
    std::vector<const char*> aliases;
    std::vector<const char*> fallbacks;
};
// The freedesktop and CSS names first, in the order a theme window lists them, then the
// old names with pictures of their own.
const std::vector<CursorRole>& cursorRoles();
// The role by its own name.
const CursorRole* findCursorRole(const std::string& name);
// The role a name belongs to, by its own name or one of its aliases.
const CursorRole* roleOfCursorName(const std::string& name);
// Every name of the table, roles and aliases.
std::vector<std::string> everyCursorName();

// A name a theme's cursors folder can hold: one file name, no "/" or control character.
bool isCursorFileName(const std::string& name);

// One name of a theme as a link to the name whose file it shows.
struct CursorLink {
    std::string name;
    std::string target;
    bool operator==(const CursorLink&) const = default;
};

// Every link of a theme whose files are `pictures` (names given a picture) and whose
// author linked `links` (name to target) by hand. A link by hand wins over the table; a
// name of the table without a picture of its own follows its role's link by hand, else shows
// its role's picture, else that of its first alias with one, else that of its fallbacks;
// names that reach none are left out (the inherited theme answers them). Every link leads straight to a file. Nothing, with why in
// `error`, when a link by hand leads nowhere or round in a circle.
std::optional<std::vector<CursorLink>> cursorThemeLinks(const std::set<std::string>& pictures,
                                                        const std::vector<CursorLink>& links, std::string& error);

}  // namespace pix
