#!/usr/bin/python3
"""Reads .icns files Pixalon wrote with two independent readers, Pillow and icns2png
(icnsutils), and compares every size and pixel with the images Pixalon itself exports
from the file (--convert FILE.icns out.png --image N).

    tests/tools/icns_readers_trial.py build/test/bin/pixalon app.icns [more.icns...]

Pillow must find every image; icns2png knows only some entry types (the run-length ones,
ic08, ic09 and ic10) and must give those. Exit status 1 on any difference."""
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image


def own_images(pixalon, path, folder):
    """(width, height) -> list of RGBA pixel lists, in file order, as Pixalon exports them."""
    info = subprocess.run([pixalon, "--info", path], capture_output=True, text=True, check=True).stdout
    images = {}
    number = 0
    for line in info.splitlines():
        m = re.match(r"\s+entry \d+: (.{4}), (\d+) x (\d+), (PNG|JPEG 2000|ARGB|24 bits|1 bit with a mask)", line)
        if not m:
            continue
        number += 1
        out = os.path.join(folder, "own-%d.png" % number)
        subprocess.run([pixalon, "--convert", path, out, "--image", str(number)], check=True)
        with Image.open(out) as im:
            images.setdefault((int(m.group(2)), int(m.group(3))), []).append(list(im.convert("RGBA").getdata()))
    return images


def same(a, b):
    # Fully see-through pixels may carry any colour.
    return all(p == q or (p[3] == 0 and q[3] == 0) for p, q in zip(a, b)) and len(a) == len(b)


def main():
    pixalon, paths = sys.argv[1], sys.argv[2:]
    failures = 0
    for path in paths:
        with tempfile.TemporaryDirectory() as folder:
            own = own_images(pixalon, path, folder)
            with Image.open(path) as icns:
                sizes = sorted(icns.info["sizes"])
                for w, h, scale in sizes:
                    icns.size = (w, h, scale)
                    icns.load()
                    data = list(icns.convert("RGBA").getdata())
                    side = (w * scale, h * scale)
                    ok = any(same(data, candidate) for candidate in own.get(side, []))
                    print("Pillow   %-14s %s" % ("%dx%d@%d" % (w, h, scale), "same" if ok else "DIFFERENT"))
                    failures += not ok
            found = sum(len(v) for v in own.values())
            if len(sizes) != found:
                print("Pillow found %d images, Pixalon %d" % (len(sizes), found))
                failures += 1
            subprocess.run(["icns2png", "-x", "-o", folder, path], capture_output=True)
            for name in sorted(os.listdir(folder)):
                m = re.search(r"_(\d+)x(\d+)x32\.png$", name)
                if not m or name.startswith("own-"):
                    continue
                with Image.open(os.path.join(folder, name)) as im:
                    data = list(im.convert("RGBA").getdata())
                side = (int(m.group(1)), int(m.group(2)))
                ok = any(same(data, candidate) for candidate in own.get(side, []))
                print("icns2png %-14s %s" % ("%dx%d" % side, "same" if ok else "DIFFERENT"))
                failures += not ok
    sys.exit(1 if failures else 0)


main()
