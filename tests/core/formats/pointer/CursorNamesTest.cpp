/*
 * Tests the table of cursor names: which name belongs to which role and which fallbacks a role
 * has. It also tests `cursorThemeLinks`, which turns a set of drawn pictures plus links given by
 * hand into links from names to drawn files. Every link must end at a drawn picture. Links that
 * lead nowhere or go round in a circle are refused with an error.
 */
#include <gtest/gtest.h>

#include <set>

#include "formats/pointer/CursorNames.h"

namespace pix {
namespace {

// Returns an empty string when no link carries `name`; the cases use that to mean "no link".
std::string targetOf(const std::vector<CursorLink>& links, const std::string& name) {
    for (const CursorLink& link : links)
        if (link.name == name) return link.target;
    return "";
}

TEST(CursorNames, EveryNameBelongsToOneRoleAndEveryFallbackIsARole) {
    std::set<std::string> seen;
    for (const std::string& name : everyCursorName()) {
        // A name must appear once only, and must be usable as a file name.
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        EXPECT_TRUE(isCursorFileName(name)) << name;
    }
    for (const CursorRole& role : cursorRoles())
        for (const char* fallback : role.fallbacks) EXPECT_NE(findCursorRole(fallback), nullptr) << fallback;
    // The names desktops ask for: CSS, the X core font's, dnd-*, and toolkits' hashes.
    for (const char* name : {"default", "context-menu", "all-scroll", "zoom-out", "X_cursor", "based_arrow_down",
                             "coffee_mug", "gumby", "ur_angle", "xterm", "dnd-move", "dnd-none", "dnd-ask",
                             "5aca4d189052212118709018842178c0", "00008160000006810000408080010102"})
        EXPECT_NE(roleOfCursorName(name), nullptr) << name;
}

TEST(CursorNames, NamesLeadToTheirRolesPictureAnAliasWithOneOrAFallback) {
    struct Case {
        const char* what;
        std::set<std::string> pictures;
        std::vector<std::pair<const char*, const char*>> expected;  // name, target ("" for none)
    };
    // Each case maps the set of drawn pictures to expected name–target pairs. An empty target
    // means no link may exist, as for `wait` when nothing of its role is drawn.
    const Case cases[] = {
        {"role's own picture", {"default", "pointer"}, {{"left_ptr", "default"}, {"hand2", "pointer"},
                                                       {"9d800788f1b08800ae810202380a0822", "pointer"}, {"wait", ""}}},
        {"an old name drawn, the role follows it", {"hand2", "watch"}, {{"pointer", "hand2"}, {"hand", "hand2"},
                                                                        {"wait", "watch"}, {"progress", "watch"}}},
        {"fallbacks", {"X_cursor", "move"}, {{"pirate", "X_cursor"}, {"dnd-none", "move"},
                                             {"all-scroll", "move"}, {"x-cursor", "X_cursor"}}},
        {"a fallback lends only its own picture", {"hand2"}, {{"hand1", "hand2"}, {"grab", ""}, {"openhand", ""}}},
        {"a role drawn apart keeps its picture", {"X_cursor", "pirate"}, {{"pirate", ""}, {"bogosity", "X_cursor"}}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto links = cursorThemeLinks(c.pictures, {}, error);
        ASSERT_TRUE(links) << c.what << ": " << error;
        for (const auto& [name, target] : c.expected) EXPECT_EQ(targetOf(*links, name), target) << c.what << ": " << name;
        // No link points at a name that has no picture, so each link target is a file.
        for (const CursorLink& link : *links) EXPECT_TRUE(c.pictures.contains(link.target)) << link.name;
    }
}

TEST(CursorNames, LinksByHandWinLeadStraightToAFileAndMustReachOne) {
    std::string error;
    // The hand links win over the table: `left_ptr` goes to grabbing, not default. `custom-name`
    // reaches grabbing through `fleur`, and the link leads straight to the file. Names no hand
    // link touches still follow their roles.
    const auto links = cursorThemeLinks({"default", "grabbing", "move"},
                                        {{"fleur", "grabbing"}, {"custom-name", "fleur"}, {"left_ptr", "grabbing"}},
                                        error);
    ASSERT_TRUE(links) << error;
    EXPECT_EQ(targetOf(*links, "fleur"), "grabbing");
    EXPECT_EQ(targetOf(*links, "custom-name"), "grabbing");
    EXPECT_EQ(targetOf(*links, "left_ptr"), "grabbing");
    EXPECT_EQ(targetOf(*links, "size_all"), "move");
    EXPECT_EQ(targetOf(*links, "arrow"), "default");

    // The refused cases are a target with no picture, two links pointing at each other, and `wait`
    // sent to an undrawn `text`.
    const std::vector<CursorLink> refused[] = {{{"fleur", "nothing-here"}}, {{"a", "b"}, {"b", "a"}}, {{"wait", "text"}}};
    for (const auto& wrong : refused) {
        error.clear();
        EXPECT_FALSE(cursorThemeLinks({"default"}, wrong, error)) << wrong.front().name;
        EXPECT_NE(error.find("leads to no picture"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace pix
