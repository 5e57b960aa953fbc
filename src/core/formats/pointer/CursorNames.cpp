/*
 * Maps cursor names to roles and works out a theme's links. cursorRoles is one fixed table; each
 * role has a name, aliases (other names for its own picture) and fallbacks (roles whose own
 * picture may stand in). findCursorRole looks up role names only. roleOfCursorName also accepts
 * aliases, through a map built on its first call from pointers into the static table.
 * cursorThemeLinks resolves hand links and every known name to a picture file and returns the
 * links that names without their own file need.
 */
#include "formats/pointer/CursorNames.h"

#include <algorithm>
#include <map>

namespace pix {
namespace {

using Names = std::map<std::string, std::string>;

// The role's own picture: under its name, else under its first alias that has one.
std::optional<std::string> ownPictureOfRole(const CursorRole& role, const std::set<std::string>& pictures) {
    // The role's own name is preferred; after it the aliases are tried in table order.
    if (pictures.contains(role.name)) return role.name;
    for (const char* alias : role.aliases)
        if (pictures.contains(alias)) return alias;
    return std::nullopt;
}

// Fallbacks lend only their own pictures, never their own fallbacks': "grab" may show
// "hand1", but not the pointing hand "hand1" falls back to.
std::optional<std::string> pictureOfRole(const CursorRole& role, const std::set<std::string>& pictures) {
    if (const auto own = ownPictureOfRole(role, pictures)) return own;
    for (const char* fallback : role.fallbacks)
        if (const auto picture = ownPictureOfRole(*findCursorRole(fallback), pictures)) return picture;
    return std::nullopt;
}

}  // namespace

const std::vector<CursorRole>& cursorRoles() {
    // Built once on first call. Table order decides the order of everyCursorName and which
    // fallback is tried first.
    static const std::vector<CursorRole> roles{
        {"default",
         {"left_ptr", "arrow", "top_left_arrow", "left_arrow", "boat", "gobbler", "gumby", "heart", "man", "mouse",
          "leftbutton", "middlebutton", "rightbutton", "rtl_logo", "sailboat", "shuttle", "spider", "star", "trek",
          "umbrella", "exchange"},
         {}},
        {"context-menu", {"08ffe1e65f80fcfdf9fff11263e74c48"}, {}},
        {"help",
         {"question_arrow", "whats_this", "left_ptr_help", "5c6cd98b3f3ebcb1f9c7f1c204630408",
          "d9ce0ab605698f320427677b458ad60b"},
         {}},
        {"pointer",
         {"hand2", "hand", "pointing_hand", "9d800788f1b08800ae810202380a0822", "e29285e634086352946a0e7090d73106"},
         {}},
        {"progress",
         {"left_ptr_watch", "half-busy", "00000000000000020006000e7e9ffc3f", "08e8e1c95fe2fc01f976f1e063a24ccd",
          "3ecb610c1bf2410f44200f48c40d3599", "9116a3ea924ed2162ecab71ba103b17f"},
         {"wait"}},
        {"wait", {"watch", "clock", "coffee_mug", "0426c94ea35c87780ff01dc239897213"}, {"progress"}},
        {"cell", {}, {"plus"}},
        {"crosshair", {}, {"cross", "tcross"}},
        {"text", {"xterm", "ibeam"}, {}},
        {"vertical-text", {"048008013003cff3c00c801001200000"}, {}},
        {"alias",
         {"link", "dnd-link", "3085a0e285430894940527032f8b26df", "640fb0e74195791501fd1ed57b41487f",
          "a2a266d0498c3104214a47bd64ab0fc8", "0876e1c15ff2fc01f906f1c363074c0f"},
         {}},
        {"copy",
         {"dnd-copy", "1081e37283d90000800003c07f3ef6bf", "6407b0e94181790501fd1e167b474872",
          "b66166c04f8c3109214a4fbd64a50fc8", "08ffe1cb5fe6fc01f906f1c063814ccf"},
         {}},
        {"move", {"fleur", "size_all", "4498f0e0c1937ffe01fd06f973665830", "9081237383d90e509aa00f00170e968f"},
         {"all-scroll"}},
        {"no-drop", {"dnd-no-drop", "dnd_no_drop"}, {"not-allowed"}},
        {"not-allowed",
         {"crossed_circle", "forbidden", "03b6e0fcb3499374a867c041f52298f0", "03b6e0fcb3499374a867d041f52298f0"},
         {}},
        {"grab", {"openhand", "5aca4d189052212118709018842178c0"}, {"hand1"}},
        {"grabbing", {"closedhand", "fcf21c00b30f7e3f83fe0dfd12e71cff", "208530c400c041818281048008011002"}, {"dnd-move"}},
        {"all-scroll", {}, {"move"}},
        {"col-resize", {"split_h", "043a9f68147c53184671403ffa811cc5"}, {"ew-resize"}},
        {"row-resize", {"split_v", "c07385c7190e701020ff7ffffd08103c"}, {"ns-resize"}},
        {"n-resize", {"top_side"}, {"ns-resize"}},
        {"e-resize", {"right_side"}, {"ew-resize"}},
        {"s-resize", {"bottom_side"}, {"ns-resize"}},
        {"w-resize", {"left_side"}, {"ew-resize"}},
        {"ne-resize", {"top_right_corner"}, {"nesw-resize"}},
        {"nw-resize", {"top_left_corner"}, {"nwse-resize"}},
        {"se-resize", {"bottom_right_corner"}, {"nwse-resize"}},
        {"sw-resize", {"bottom_left_corner"}, {"nesw-resize"}},
        {"ew-resize",
         {"sb_h_double_arrow", "h_double_arrow", "size_hor", "size-hor", "028006030e0e7ebffc7f7070c0600140",
          "14fef782d02440884392942c11205230"},
         {"col-resize"}},
        {"ns-resize",
         {"sb_v_double_arrow", "v_double_arrow", "double_arrow", "size_ver", "size-ver",
          "00008160000006810000408080010102", "2870a09082c103050810ffdffffe0204"},
         {"row-resize"}},
        {"nesw-resize",
         {"fd_double_arrow", "size_bdiag", "size-bdiag", "fcf1c3c7cd4491d801f1e1c78f100000",
          "50585d75b494802d0151028115016902"},
         {}},
        {"nwse-resize",
         {"bd_double_arrow", "size_fdiag", "size-fdiag", "sizing", "c7088f0f3e6c8088236ef8e1e3e70000",
          "38c5dff7c7b8962045400281044508d2"},
         {}},
        {"zoom-in", {"zoom_in", "f41c0e382c94c0958e07017e42b00462"}, {}},
        {"zoom-out", {"zoom_out", "f41c0e382c97c0938e07017e42800402"}, {}},
        {"dnd-ask", {}, {}},
        {"dnd-move", {}, {"move"}},
        {"dnd-none", {}, {"dnd-move", "move"}},
        {"pointer-move", {}, {"move"}},
        {"color-picker", {}, {"tcross"}},
        {"wayland-cursor", {}, {"default"}},
        // The old X core names whose pictures real themes draw apart.
        {"X_cursor", {"x-cursor", "bogosity"}, {}},
        {"pirate", {}, {"X_cursor"}},
        {"pencil", {"draft", "spraycan"}, {}},
        {"right_ptr", {"draft_large", "draft_small"}, {"default"}},
        {"center_ptr", {}, {"default"}},
        {"hand1", {}, {"grab", "pointer"}},
        {"circle", {}, {"not-allowed"}},
        {"cross", {"cross_reverse", "diamond_cross", "iron_cross"}, {"crosshair"}},
        {"tcross", {}, {"crosshair"}},
        {"plus", {}, {"cell"}},
        {"dotbox", {"dot_box_mask", "draped_box", "icon", "target", "dot", "box_spiral"}, {}},
        {"top_tee", {}, {"n-resize"}},
        {"bottom_tee", {}, {"s-resize"}},
        {"left_tee", {}, {"w-resize"}},
        {"right_tee", {}, {"e-resize"}},
        {"ul_angle", {}, {"nw-resize"}},
        {"ur_angle", {}, {"ne-resize"}},
        {"ll_angle", {}, {"sw-resize"}},
        {"lr_angle", {}, {"se-resize"}},
        {"sb_up_arrow", {"up-arrow", "based_arrow_up"}, {}},
        {"sb_down_arrow", {"down-arrow", "based_arrow_down"}, {}},
        {"sb_left_arrow", {"left-arrow"}, {}},
        {"sb_right_arrow", {"right-arrow"}, {}},
    };
    // A reference to the static table; findCursorRole and roleOfCursorName hand out pointers into
    // it that stay valid for the program's life.
    return roles;
}

const CursorRole* findCursorRole(const std::string& name) {
    const auto& roles = cursorRoles();
    // A linear search over role names alone: an alias such as "arrow" gives null here.
    const auto found = std::ranges::find_if(roles, [&](const CursorRole& role) { return name == role.name; });
    return found == roles.end() ? nullptr : &*found;
}

const CursorRole* roleOfCursorName(const std::string& name) {
    // Built once from the table; emplace keeps the first entry, so a name listed twice would stay
    // with its first role.
    static const std::map<std::string, const CursorRole*> byName = [] {
        std::map<std::string, const CursorRole*> names;
        for (const CursorRole& role : cursorRoles()) {
            names.emplace(role.name, &role);
            // Each alias points at its role, so "left_ptr" gives the "default" role.
            for (const char* alias : role.aliases) names.emplace(alias, &role);
        }
        return names;
    }();
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

std::vector<std::string> everyCursorName() {
    // Each role's name comes first, then its aliases, in table order.
    std::vector<std::string> names;
    for (const CursorRole& role : cursorRoles()) {
        names.emplace_back(role.name);
        names.insert(names.end(), role.aliases.begin(), role.aliases.end());
    }
    return names;
}

bool isCursorFileName(const std::string& name) {
    // Refuses an empty name, one longer than 255 bytes, and "." or "..".
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    // Also refuses a slash, control bytes below 0x20 and DEL. The unsigned char cast lets bytes
    // from 0x80 up, such as UTF-8, pass.
    return std::ranges::none_of(name, [](unsigned char c) { return c == '/' || c < 0x20 || c == 0x7F; });
}

std::optional<std::vector<CursorLink>> cursorThemeLinks(const std::set<std::string>& pictures,
                                                        const std::vector<CursorLink>& links, std::string& error) {
    Names byHand;
    // A later hand link for the same name overrides an earlier one.
    for (const CursorLink& link : links) byHand[link.name] = link.target;
    Names resolved;
    // Where a name leads: its own file, its link by hand, else its role's picture.
    const auto resolve = [&](const std::string& start) -> std::optional<std::string> {
        std::string name = start;
        std::set<std::string> seen;
        // Follows hand links until the name has a picture file of its own.
        while (!pictures.contains(name)) {
            const auto link = byHand.find(name);
            const CursorRole* role = roleOfCursorName(name);
            if (link == byHand.end()) {
                // An old name follows its role wherever the role was linked by hand.
                if (role && role->name != name && byHand.contains(role->name)) {
                    name = role->name;
                    continue;
                }
                // Without a hand link, the role's own picture or a fallback's own picture is used;
                // a name that belongs to no role leads nowhere.
                return role ? pictureOfRole(*role, pictures) : std::nullopt;
            }
            // `seen` stops a cycle of hand links: "a" to "b" and "b" to "a" give nothing.
            if (!seen.insert(name).second) return std::nullopt;
            name = link->second;
        }
        return name;
    };
    for (const CursorLink& link : links) {
        // Every hand link must reach a picture, or the whole call fails with that link named in
        // `error`.
        const auto target = resolve(link.name);
        if (!target) {
            error = "link:" + link.name + "=" + link.target + " leads to no picture";
            return std::nullopt;
        }
        resolved[link.name] = *target;
    }
    for (const std::string& name : everyCursorName()) {
        // Names with their own file, or already resolved through a hand link, are skipped. Known
        // names that reach no picture are left out without error.
        if (pictures.contains(name) || resolved.contains(name)) continue;
        if (const auto target = resolve(name)) resolved[name] = *target;
    }
    std::vector<CursorLink> made;
    for (const auto& [name, target] : resolved)
        if (name != target) made.push_back({name, target});
    return made;
}

}  // namespace pix
