#!/usr/bin/env python3
"""Writes the seed corpora of fuzz_drawing_reader and fuzz_png_reader: small drawings and
PNG pictures of each kind the readers take, made here rather than taken from elsewhere.
    fuzz/make_seeds.py"""
import base64, gzip, os, struct, zlib

here = os.path.dirname(os.path.abspath(__file__))

def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))

def png(w, h, depth, colour, rows, extra=b''):
    header = chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, depth, colour, 0, 0, 0))
    return b'\x89PNG\r\n\x1a\n' + header + extra + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')

def rows(w, h, pixel): return b''.join(b'\0' + b''.join(pixel(x, y) for x in range(w)) for y in range(h))

pngs = {
    'rgb8.png': png(5, 3, 8, 2, rows(5, 3, lambda x, y: bytes([x * 50, y * 80, 200]))),
    'rgba8.png': png(4, 4, 8, 6, rows(4, 4, lambda x, y: bytes([200, x * 60, y * 60, x * 80]))),
    'grey16-trns.png': png(3, 2, 16, 0, rows(3, 2, lambda x, y: struct.pack('>H', x * 20000)),
                           chunk(b'tRNS', struct.pack('>H', 0))),
    'palette-trns.png': png(4, 2, 4, 3, rows(2, 2, lambda x, y: bytes([0x12])),
                            chunk(b'PLTE', bytes([255, 0, 0, 0, 255, 0, 0, 0, 255])) + chunk(b'tRNS', b'\x00\x80')),
    'text-chunks.png': png(2, 2, 8, 2, rows(2, 2, lambda x, y: b'\x10\x20\x30'),
                           chunk(b'tEXt', b'Title\0seed') + chunk(b'zTXt', b'Comment\0\0' + zlib.compress(b'a' * 4000))
                           + chunk(b'iTXt', b'Author\0\0\0\0\0us')),
}
# An icon whose one image is stored as PNG, as icons of 256 pixels are.
entry = pngs['rgba8.png']
pngs['icon-with-png.ico'] = (struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 4, 4, 0, 0, 1, 32, len(entry), 22)
                             + entry)

svg = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' {}>{}</svg>"
picture = 'data:image/png;base64,' + base64.b64encode(pngs['rgb8.png']).decode()
drawings = {
    'shapes.svg': svg.format("width='32' height='32'", "<rect x='2' y='2' width='12' height='8' fill='red'/>"
                             "<circle cx='20' cy='20' r='6' stroke='blue' fill='none'/><path d='M0 30 L30 0 Z'/>"),
    'units.svg': svg.format("width='24pt' height='1in' viewBox='0 0 10 10'", "<rect width='5' height='10'/>"),
    'gradient.svg': svg.format("viewBox='0 0 16 16'", "<defs><linearGradient id='g'><stop offset='0' stop-color='#f00'/>"
                               "<stop offset='1' stop-color='#00f' stop-opacity='0.5'/></linearGradient></defs>"
                               "<rect width='16' height='16' fill='url(#g)'/>"),
    'filter-mask.svg': svg.format("width='20' height='20'", "<defs><filter id='b'><feGaussianBlur stdDeviation='2'/></filter>"
                                  "<mask id='m'><circle cx='10' cy='10' r='8' fill='white'/></mask></defs>"
                                  "<rect width='20' height='20' filter='url(#b)' mask='url(#m)'/>"),
    'use-text.svg': svg.format("width='40' height='20'", "<defs><symbol id='s'><rect width='4' height='4'/></symbol></defs>"
                               "<use xlink:href='#s' x='2'/><use href='#s' x='10'/><text x='2' y='18' font-size='9'>Hi</text>"),
    'style.svg': svg.format("width='10' height='10'", "<style>.a{fill:#0a0}</style><rect class='a' width='10' height='10'/>"),
    'embedded.svg': svg.format("width='10' height='6'", f"<image xlink:href='{picture}' width='10' height='6'/>"),
    'entities.svg': "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY c 'fill:#123'>]>"
                    + svg.format("width='4' height='4'", "<rect style='&c;' width='4' height='4'/>"),
}
drawings_gz = {'shapes.svgz': gzip.compress(drawings['shapes.svg'].encode(), mtime=0)}

for target, files in (('fuzz_png_reader', pngs), ('fuzz_drawing_reader', {**{k: v.encode() for k, v in drawings.items()},
                                                                          **drawings_gz})):
    folder = os.path.join(here, 'seeds', target)
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)
