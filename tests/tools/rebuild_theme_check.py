#!/usr/bin/env python3
"""Rebuilds real pointer themes with pixalon and asks libXcursor whether the rebuilt theme
answers every name of the original with the same pictures at every size.
  rebuild_theme_check.py PIXALON OUT_DIR THEME_DIR...
Each theme is rebuilt first from its files alone (NAME=FILE for every file of its cursors
folder; the table links the rest), then with link:NAME=TARGET for every name the table led
elsewhere than the original (and the old names that follow a role so linked). That one
must match every name."""
import os
import subprocess
import sys

SIZES = (16, 24, 32, 48, 64, 96)


def main():
    pixalon, out, themes = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2]), sys.argv[3:]
    originals = os.path.join(out, "originals")
    rebuilt = os.path.join(out, "rebuilt")
    os.makedirs(originals, exist_ok=True)
    os.makedirs(rebuilt, exist_ok=True)
    os.environ["XCURSOR_PATH"] = originals + ":" + rebuilt
    import xcursor_lookup

    failed = False
    for theme_dir in themes:
        theme = os.path.basename(os.path.normpath(theme_dir))
        link = os.path.join(originals, theme)
        if not os.path.lexists(link):
            os.symlink(os.path.realpath(theme_dir), link)
        cursors = os.path.join(theme_dir, "cursors")
        names = sorted(os.listdir(cursors))
        files = [n for n in names if not os.path.islink(os.path.join(cursors, n))]
        links = {n: os.path.basename(os.path.realpath(os.path.join(cursors, n)))
                 for n in names if os.path.islink(os.path.join(cursors, n))}
        # Files beyond the reader's bounds are named and left out, with the names that lead to them.
        refused = [n for n in files if subprocess.run([pixalon, "--info", os.path.join(cursors, n)],
                                                      capture_output=True).returncode != 0]
        if refused:
            print("%s: pixalon refuses %s; left out with their links" % (theme, " ".join(refused)))
            files = [n for n in files if n not in refused]
            names = [n for n in names if n not in refused and links.get(n) not in refused]

        def build(tag, extra):
            target = os.path.join(rebuilt, theme + "-" + tag)
            args = [pixalon, "--make-cursor-theme", target, "--name", theme + " " + tag, "--inherits", "none"]
            args += [n + "=" + os.path.join(cursors, n) for n in files] + extra
            subprocess.run(args, check=True, stderr=subprocess.DEVNULL)
            return theme + "-" + tag

        def differing(rebuilt_theme):
            wrong = []
            for name in names:
                for size in SIZES:
                    if xcursor_lookup.lookup(name, theme, size) != xcursor_lookup.lookup(name, rebuilt_theme, size):
                        wrong.append(name)
                        break
            return wrong

        first = differing(build("files", []))
        missing = [n for n in first if xcursor_lookup.lookup(n, theme + "-files", 24) is None]
        # A role linked by hand takes its old names along: link those too until nothing moves.
        by_hand = [n for n in first if n in links]
        second = first
        for _ in range(4):
            second = differing(build("linked", ["link:%s=%s" % (n, links[n]) for n in by_hand]))
            more = [n for n in second if n in links and n not in by_hand]
            if not more:
                break
            by_hand += more
        print("%s: %d names (%d files, %d links); from its files alone %d names match, %d lead elsewhere, "
              "%d unanswered%s; with %d links by hand %d of %d match" %
              (theme, len(names), len(files), len(links), len(names) - len(first), len(first) - len(missing),
               len(missing), (" (" + " ".join(missing) + ")") if missing else "", len(by_hand),
               len(names) - len(second), len(names)))
        if second:
            print("  still differing: " + " ".join(second))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
    sys.exit(main())
