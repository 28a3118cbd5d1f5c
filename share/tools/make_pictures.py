#!/usr/bin/python3
"""Draws the pictures in share/data: splash.png, book.png and the twelve
default faces faces/default1.bmp ... default12.bmp.

    /usr/bin/python3 share/tools/make_pictures.py

Each picture is described as SVG here, rendered by rsvg-convert (Debian
package librsvg2-bin) and saved by Pillow (python3-pil): the faces as 24-bit
BMP, the book as PNG, the splash as a PNG without row filters (written here). The splash uses the fonts P052 and
C059 (fonts-urw-base35). The outputs are committed; building the program
does not need any of this.
"""

import io
import os
import re
import struct
import subprocess
import sys
import zlib

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SHARE = os.path.normpath(os.path.join(HERE, os.pardir))
DATA = os.path.join(SHARE, "data")

FACE_SIZE = 160  # a square face fills the 240 x 160 preview 1:1

TEAL = "#1b4f5a"
TEAL_LIGHT = "#2f7f8c"
CREAM = "#fbf6ea"
TERRACOTTA = "#c4572f"


def render(svg: str, width: int, height: int) -> Image.Image:
    png = subprocess.run(
        ["rsvg-convert", "--width", str(width), "--height", str(height)],
        input=svg.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    picture = Image.open(io.BytesIO(png))
    picture.load()
    if picture.size != (width, height):
        raise RuntimeError(f"rendered {picture.size}, wanted {width}x{height}")
    return picture


def save_unfiltered_png(picture: Image.Image, path: str) -> None:
    """Saves the picture as an RGB PNG whose rows have no filter. The splash's flat
    colours compress best so, and the program decodes such a file at start-up in
    half the instructions of one with Pillow's adaptive (mostly Paeth) filters."""
    width, height = picture.size
    rgb = picture.convert("RGB").tobytes()
    stride = width * 3
    raw = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                  + chunk(b"IEND", b""))


def flatten(picture: Image.Image, background: str = "#ffffff") -> Image.Image:
    """Drops the alpha channel onto a solid background: BMP readers differ
    in how they treat 32-bit files, 24-bit ones read everywhere."""
    base = Image.new("RGB", picture.size, background)
    base.paste(picture, mask=picture.convert("RGBA").split()[3])
    return base


def icon_group() -> str:
    """The drawing inside the application icon, for reuse in the splash
    (the icon's viewBox is 0 0 256 256)."""
    with open(os.path.join(SHARE, "icons", "quillnest.svg"),
              encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("<defs>"):text.rindex("</svg>")]
    return re.sub(r"<!--.*?-->", "", body, flags=re.S)


# --- splash -----------------------------------------------------------------

def splash_svg() -> str:
    w, h = 504, 376
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}"
  viewBox="0 0 {w} {h}">
  <defs>
    <radialGradient id="paper" cx="0.5" cy="0.38" r="0.75">
      <stop offset="0" stop-color="#fffdf6"/>
      <stop offset="0.7" stop-color="#f6eedb"/>
      <stop offset="1" stop-color="#e9dcbd"/>
    </radialGradient>
    <linearGradient id="band" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{TEAL_LIGHT}"/>
      <stop offset="1" stop-color="{TEAL}"/>
    </linearGradient>
  </defs>
  <rect width="{w}" height="{h}" fill="url(#paper)"/>
  <rect x="10" y="10" width="{w - 20}" height="{h - 20}" fill="none"
        stroke="#d8c7a0" stroke-width="1.5"/>

  <svg x="172" y="22" width="160" height="160" viewBox="0 0 256 256">
    {icon_group()}
  </svg>

  <text x="{w / 2}" y="248" text-anchor="middle" font-family="P052"
        font-weight="bold" font-size="60" fill="{TEAL}"
        letter-spacing="1">Quillnest</text>
  <g stroke="{TERRACOTTA}" stroke-width="1.6" stroke-linecap="round">
    <line x1="162" y1="266" x2="236" y2="266"/>
    <line x1="268" y1="266" x2="342" y2="266"/>
  </g>
  <path d="M252,260 L258,266 L252,272 L246,266 Z" fill="{TERRACOTTA}"/>
  <text x="{w / 2}" y="296" text-anchor="middle" font-family="C059"
        font-style="italic" font-size="19" fill="#6b5a3e">plan your literary work</text>

  <rect x="0" y="{h - 46}" width="{w}" height="46" fill="url(#band)"/>
  <text x="{w / 2}" y="{h - 18}" text-anchor="middle" font-family="C059"
        font-size="13" fill="#f3ead4" letter-spacing="1.5">chapters \u00b7 scenes \u00b7 characters \u00b7 ideas \u00b7 locations</text>
</svg>"""


# --- wizard book ---------------------------------------------------------------

def book_svg() -> str:
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="140" height="180"
  viewBox="0 0 140 180">
  <defs>
    <linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fdf9ef"/>
      <stop offset="1" stop-color="#efe4cb"/>
    </linearGradient>
    <linearGradient id="cover" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#3a8e9b"/>
      <stop offset="1" stop-color="{TEAL}"/>
    </linearGradient>
    <linearGradient id="spine" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#123a42"/>
      <stop offset="0.6" stop-color="#236470"/>
      <stop offset="1" stop-color="#164750"/>
    </linearGradient>
    <linearGradient id="gold" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#f3d58a"/>
      <stop offset="1" stop-color="#c89b3c"/>
    </linearGradient>
  </defs>
  <rect width="140" height="180" fill="url(#bg)"/>
  <ellipse cx="72" cy="162" rx="50" ry="7" fill="#000" opacity="0.12"/>

  <!-- page block, seen at the right and the bottom -->
  <path d="M34,22 L118,22 L124,28 L124,160 L40,160 L34,154 Z" fill="#f7f0de"
        stroke="#b9a57e" stroke-width="1"/>
  <g stroke="#d9ccad" stroke-width="0.7">
    <line x1="120" y1="30" x2="120" y2="156"/>
    <line x1="122" y1="32" x2="122" y2="158"/>
    <line x1="44" y1="157" x2="118" y2="157"/>
  </g>

  <!-- ribbon bookmark -->
  <path d="M96,150 L96,172 L101,167 L106,172 L106,150 Z" fill="{TERRACOTTA}"/>

  <!-- front cover and spine -->
  <rect x="28" y="16" width="90" height="138" rx="3" fill="url(#cover)"
        stroke="#123a42" stroke-width="1.2"/>
  <rect x="20" y="16" width="14" height="138" rx="3" fill="url(#spine)"/>
  <g stroke="#e6c878" stroke-width="1" opacity="0.9">
    <line x1="21" y1="30" x2="33" y2="30"/>
    <line x1="21" y1="140" x2="33" y2="140"/>
  </g>

  <!-- gold frame and emblem on the cover -->
  <rect x="40" y="28" width="68" height="114" rx="2" fill="none"
        stroke="url(#gold)" stroke-width="1.5"/>
  <rect x="44" y="32" width="60" height="106" rx="1" fill="none"
        stroke="url(#gold)" stroke-width="0.6"/>
  <g transform="translate(70,102) rotate(28)">
    <path d="M0,-12 C-10,-24 -13,-46 -3,-70 C8,-54 10,-30 0,-12 Z"
          fill="url(#gold)" stroke="#a67c26" stroke-width="0.8"/>
    <path d="M0,-2 C0.5,-26 0,-48 -2.5,-66" fill="none" stroke="#8a6417"
          stroke-width="1.1"/>
    <path d="M-1.8,-14 L1.8,-14 L0.4,-1 L0,2 L-0.4,-1 Z" fill="#8a6417"/>
  </g>
  <g stroke="url(#gold)" stroke-width="1.2" stroke-linecap="round">
    <line x1="54" y1="118" x2="94" y2="118"/>
    <line x1="60" y1="124" x2="88" y2="124"/>
  </g>
</svg>"""


# --- faces ---------------------------------------------------------------------

def shade(colour: str, factor: float) -> str:
    """Darker (factor < 1) or lighter (factor > 1) variant of #rrggbb."""
    c = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    if factor < 1:
        c = [round(v * factor) for v in c]
    else:
        c = [round(v + (255 - v) * (factor - 1)) for v in c]
    return "#" + "".join(f"{max(0, min(255, v)):02x}" for v in c)


# Head: centre (80, 74), half-width 31, half-height 39.
HAIR_BACK = {
    "long": "M46,62 C42,30 62,22 80,22 C100,22 120,30 116,62 "
            "C120,96 124,126 130,146 L30,146 C36,126 40,96 46,62 Z",
    "bob": "M45,64 C42,30 60,22 80,22 C100,22 118,30 115,64 "
           "C117,84 120,100 117,110 C104,117 56,117 43,110 "
           "C40,100 43,84 45,64 Z",
    "wavy": "M46,62 C40,28 62,20 80,20 C100,20 122,28 114,62 "
            "C124,84 116,100 126,116 C134,130 122,140 128,150 L32,150 "
            "C38,140 26,130 34,116 C44,100 36,84 46,62 Z",
    "ponytail": "M47,62 C44,32 62,24 80,24 C98,24 116,32 113,62 Z "
                "M108,50 C128,56 134,84 124,112 C120,124 114,128 112,120 "
                "C118,100 118,76 104,58 Z",
    "bun": "M47,60 C44,32 62,26 80,26 C98,26 116,32 113,60 Z",
    "afro": "",
}

HAIR_FRONT = {
    "short": "M48,70 C44,40 60,28 80,28 C102,28 118,40 112,70 "
             "C110,58 106,50 98,46 C88,52 66,52 56,48 C52,54 50,60 48,70 Z",
    "sidepart": "M48,72 C42,40 58,26 82,26 C104,26 120,40 112,72 "
                "C110,60 106,52 100,48 C90,46 74,50 62,44 C56,52 50,60 48,72 Z",
    "crop": "M50,64 C48,40 62,32 80,32 C98,32 112,40 110,64 "
            "C108,54 102,46 80,44 C58,46 52,54 50,64 Z",
    "balding": "M48,80 C46,66 48,56 54,50 C54,60 52,70 52,82 Z "
               "M112,80 C114,66 112,56 106,50 C106,60 108,70 108,82 Z",
    "fringe": "M48,74 C42,40 60,26 80,26 C100,26 118,40 112,74 "
              "C110,62 108,58 106,56 C98,58 92,54 88,50 C84,56 72,58 62,56 "
              "C56,60 52,64 48,74 Z",
    "long": "M48,76 C44,44 60,28 80,28 C100,28 116,44 112,76 "
            "C108,60 100,48 86,44 C80,52 64,56 52,60 C50,64 49,70 48,76 Z",
    "bob": "M47,70 C44,40 60,26 80,26 C100,26 116,40 113,70 "
           "C111,62 109,58 105,55 C96,59 86,57 78,50 C72,57 62,60 55,56 "
           "C51,59 49,63 47,70 Z",
    "wavy": "M47,76 C42,42 60,26 80,26 C100,26 118,42 113,76 "
            "C106,62 98,52 84,46 C78,56 66,62 54,62 C50,66 48,70 47,76 Z",
    "ponytail": "M48,70 C44,40 60,28 80,28 C100,28 116,40 112,70 "
                "C108,54 98,44 80,44 C62,44 52,54 48,70 Z",
    "bun": "M48,70 C44,42 60,30 80,30 C100,30 116,42 112,70 "
           "C110,56 98,46 80,46 C62,46 50,56 48,70 Z "
           "M80,8 C92,8 98,16 98,24 C98,32 90,36 80,36 C70,36 62,32 62,24 "
           "C62,16 68,8 80,8 Z",
}


def afro(colour: str) -> str:
    """Round curly hair: a ring of overlapping circles around the crown."""
    blobs = [(80, 30, 22), (60, 36, 18), (100, 36, 18), (46, 52, 15),
             (114, 52, 15), (42, 70, 12), (118, 70, 12), (68, 26, 16),
             (92, 26, 16), (80, 44, 20)]
    shapes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in blobs)
    dots = "".join(
        f'<circle cx="{x + dx}" cy="{y + dy}" r="2.2"/>'
        for x, y, r in blobs for dx, dy in ((-r / 2, -r / 3), (r / 3, r / 4)))
    return (f'<g fill="{colour}">{shapes}</g>'
            f'<g fill="{shade(colour, 1.25)}" opacity="0.55">{dots}</g>')


def face_svg(p: dict) -> str:
    skin = p["skin"]
    skin_dark = shade(skin, 0.82)
    hair = p["hair"]
    shirt = p["shirt"]
    bg = p["bg"]
    woman = p.get("woman", False)
    style = p["style"]
    out = [f"""<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160"
  viewBox="0 0 160 160">
  <defs>
    <radialGradient id="bg" cx="0.5" cy="0.35" r="0.8">
      <stop offset="0" stop-color="{shade(bg, 1.45)}"/>
      <stop offset="1" stop-color="{bg}"/>
    </radialGradient>
    <radialGradient id="skin" cx="0.45" cy="0.4" r="0.7">
      <stop offset="0" stop-color="{shade(skin, 1.08)}"/>
      <stop offset="1" stop-color="{skin}"/>
    </radialGradient>
  </defs>
  <rect width="160" height="160" fill="url(#bg)"/>"""]

    back = HAIR_BACK.get(style, "")
    if back:
        out.append(f'<path d="{back}" fill="{shade(hair, 0.85)}"/>')

    # body: shoulders, then neck, then the neckline of the clothes
    sw = 54 if woman else 60
    out.append(
        f'<path d="M{80 - sw - 4},164 C{80 - sw},134 {80 - sw + 18},122 80,121 '
        f'C{80 + sw - 18},122 {80 + sw},134 {80 + sw + 4},164 Z" fill="{shirt}"/>')
    out.append(f'<path d="M68,96 L92,96 L93,124 C86,130 74,130 67,124 Z" '
               f'fill="{skin_dark}"/>')
    neck = p.get("neck", "round")
    if neck == "v":
        out.append(f'<path d="M66,122 L80,146 L94,122 C88,126 72,126 66,122 Z" '
                   f'fill="{skin_dark}"/>')
    elif neck == "collar":
        out.append(f'<path d="M64,120 L80,136 L74,146 L60,126 Z" '
                   f'fill="{shade(shirt, 1.5)}"/>'
                   f'<path d="M96,120 L80,136 L86,146 L100,126 Z" '
                   f'fill="{shade(shirt, 1.5)}"/>')
    elif neck == "hood":
        out.append(f'<path d="M52,128 C58,114 70,120 80,128 C90,120 102,114 108,128 '
                   f'C100,136 60,136 52,128 Z" fill="{shade(shirt, 0.8)}"/>'
                   f'<line x1="74" y1="132" x2="72" y2="150" stroke="#eeeeee" '
                   f'stroke-width="2" stroke-linecap="round"/>'
                   f'<line x1="86" y1="132" x2="88" y2="150" stroke="#eeeeee" '
                   f'stroke-width="2" stroke-linecap="round"/>')
    elif neck == "cardigan":
        out.append(f'<path d="M68,122 L80,160 L92,122 C86,126 74,126 68,122 Z" '
                   f'fill="{p.get("inner", "#f2efe6")}"/>'
                   f'<g fill="{shade(shirt, 0.7)}"><circle cx="84" cy="142" r="1.8"/>'
                   f'<circle cx="86" cy="152" r="1.8"/></g>')
    else:
        out.append(f'<path d="M67,122 C72,130 88,130 93,122" fill="none" '
                   f'stroke="{shade(shirt, 0.75)}" stroke-width="3"/>')
    if p.get("necklace"):
        out.append('<path d="M69,124 C74,134 86,134 91,124" fill="none" '
                   'stroke="#f4f1ea" stroke-width="2.2" stroke-dasharray="0.1 4.4" '
                   'stroke-linecap="round"/>')

    # ears, head
    out.append(f'<ellipse cx="49" cy="80" rx="7" ry="10" fill="{skin_dark}"/>'
               f'<ellipse cx="111" cy="80" rx="7" ry="10" fill="{skin_dark}"/>')
    jaw = p.get("jaw", 0)
    out.append(f'<path d="M49,70 C49,44 62,34 80,34 C98,34 111,44 111,70 '
               f'C111,94 {98 + jaw},112 80,113 C{62 - jaw},112 49,94 49,70 Z" '
               f'fill="url(#skin)"/>')
    if p.get("earrings"):
        e = p["earrings"]
        out.append(f'<circle cx="48" cy="93" r="3" fill="{e}"/>'
                   f'<circle cx="112" cy="93" r="3" fill="{e}"/>')

    # cheeks and freckles
    out.append(f'<g fill="#e8827a" opacity="{p.get("blush", 0.22)}">'
               f'<ellipse cx="62" cy="92" rx="7" ry="4.5"/>'
               f'<ellipse cx="98" cy="92" rx="7" ry="4.5"/></g>')
    if p.get("freckles"):
        pts = [(60, 86), (64, 89), (57, 90), (62, 93), (100, 86), (96, 89),
               (103, 90), (98, 93), (76, 88), (84, 88)]
        out.append(f'<g fill="{shade(skin, 0.68)}">' + "".join(
            f'<circle cx="{x}" cy="{y}" r="1"/>' for x, y in pts) + '</g>')

    # eyes
    brow = p.get("brow", shade(hair, 0.8))
    out.append(f'<g fill="#2b2320"><ellipse cx="67" cy="78" rx="3.6" ry="4.4"/>'
               f'<ellipse cx="93" cy="78" rx="3.6" ry="4.4"/></g>'
               f'<g fill="#ffffff"><circle cx="68.3" cy="76.6" r="1.3"/>'
               f'<circle cx="94.3" cy="76.6" r="1.3"/></g>')
    if woman:
        out.append('<g stroke="#2b2320" stroke-width="1.4" stroke-linecap="round">'
                   '<line x1="63.4" y1="75.5" x2="61" y2="73.6"/>'
                   '<line x1="96.6" y1="75.5" x2="99" y2="73.6"/></g>')
    if p.get("old"):
        out.append(f'<g fill="none" stroke="{shade(skin, 0.7)}" stroke-width="1" '
                   f'stroke-linecap="round">'
                   f'<path d="M57,78 L54,76 M57,81 L54,81"/>'
                   f'<path d="M103,78 L106,76 M103,81 L106,81"/>'
                   f'<path d="M70,54 C76,52 84,52 90,54"/></g>')
    bw = 2.2 if woman else 3.2
    out.append(f'<g fill="none" stroke="{brow}" stroke-width="{bw}" '
               f'stroke-linecap="round">'
               f'<path d="M60,68 C64,64 70,64 74,66"/>'
               f'<path d="M86,66 C90,64 96,64 100,68"/></g>')

    # nose, mouth
    out.append(f'<path d="M80,82 C78,88 76,92 79,94 C81,95 83,94 84,93" '
               f'fill="none" stroke="{shade(skin, 0.72)}" stroke-width="1.8" '
               f'stroke-linecap="round"/>')
    lips = p.get("lips", "#b5534a")
    if p.get("open_smile"):
        out.append(f'<path d="M69,100 C74,110 86,110 91,100 Z" fill="#7a2f2a"/>'
                   f'<path d="M71,101 L89,101 L88,103.5 L72,103.5 Z" fill="#ffffff"/>'
                   f'<path d="M69,100 C74,110 86,110 91,100" fill="none" '
                   f'stroke="{lips}" stroke-width="1.6" stroke-linejoin="round"/>')
    else:
        out.append(f'<path d="M70,100 C75,106 85,106 90,100" fill="none" '
                   f'stroke="{lips}" stroke-width="{2.8 if woman else 2.4}" '
                   f'stroke-linecap="round"/>')

    # facial hair
    beard = p.get("beard")
    bc = p.get("beard_colour", hair)
    if beard == "full":
        out.append(f'<path d="M49,74 C50,90 54,100 60,106 C66,116 74,120 80,120 '
                   f'C86,120 94,116 100,106 C106,100 110,90 111,74 '
                   f'C108,86 104,94 96,96 C90,94 84,94 80,95 C76,94 70,94 64,96 '
                   f'C56,94 52,86 49,74 Z '
                   f'M72,102 C76,108 84,108 88,102 C84,104 76,104 72,102 Z" '
                   f'fill="{bc}" fill-rule="evenodd"/>')
    elif beard == "stubble":
        out.append(f'<path d="M51,80 C52,96 62,112 80,114 C98,112 108,96 109,80 '
                   f'C104,94 96,97 80,97 C64,97 56,94 51,80 Z" fill="{bc}" '
                   f'opacity="0.35"/>')
    if p.get("moustache"):
        out.append(f'<path d="M68,99 C72,93 78,94 80,96 C82,94 88,93 92,99 '
                   f'C88,98 84,99 80,99 C76,99 72,98 68,99 Z" fill="{bc}"/>')

    # hair in front of the forehead
    if style == "afro":
        out.append(afro(hair))
    else:
        out.append(f'<path d="{HAIR_FRONT[style]}" fill="{hair}"/>')
        if style in ("long", "wavy", "sidepart", "fringe", "bob"):
            out.append(f'<path d="{HAIR_FRONT[style]}" fill="none" '
                       f'stroke="{shade(hair, 1.3)}" stroke-width="1" opacity="0.5"/>')

    if p.get("glasses"):
        g = p["glasses"]
        out.append(f'<g fill="#ffffff" fill-opacity="0.15" stroke="{g}" '
                   f'stroke-width="2.4">'
                   f'<rect x="56" y="70" width="22" height="16" rx="6"/>'
                   f'<rect x="82" y="70" width="22" height="16" rx="6"/></g>'
                   f'<g fill="none" stroke="{g}" stroke-width="2.2">'
                   f'<path d="M78,76 C79,74 81,74 82,76"/>'
                   f'<path d="M56,75 L49,72 M104,75 L111,72"/></g>')
    out.append("</svg>")
    return "\n".join(out)


# Skin tones, lightest to darkest.
SKIN = ["#f6d7c3", "#eec1a0", "#dca47d", "#c68a5e", "#a86c45", "#7d4e31",
        "#5e3a25"]

FACES = [
    # 1-6 men
    dict(skin=SKIN[1], hair="#5b3a21", style="short", shirt="#3f6fb5",
         bg="#9cc3d5", neck="collar", open_smile=True),
    dict(skin=SKIN[4], hair="#1e1714", style="crop", beard="full",
         shirt="#4f7f4a", bg="#d8c38f", neck="round", jaw=2),
    dict(skin=SKIN[6], hair="#15110f", style="crop", shirt="#8e2f3c",
         bg="#a7c7a0", neck="collar", glasses="#2a2a2a", open_smile=True),
    dict(skin=SKIN[0], hair="#c9c6c2", style="balding", moustache=True,
         beard_colour="#bdb8b2", shirt="#7a5636", bg="#c9b6d6",
         neck="cardigan", glasses="#6a4b2a", old=True, brow="#a9a39c"),
    dict(skin=SKIN[2], hair="#a8482a", style="sidepart", beard="stubble",
         shirt="#2b8c8c", bg="#f0c89a", neck="v"),
    dict(skin="#efcfa6", hair="#1a1614", style="fringe", shirt="#e08a3c",
         bg="#9fb8e0", neck="hood", open_smile=True),
    # 7-12 women
    dict(woman=True, skin=SKIN[1], hair="#6b4226", style="long",
         shirt="#2f8a8a", bg="#f0c2b4", neck="v", lips="#c0565a",
         open_smile=True),
    dict(woman=True, skin=SKIN[5], hair="#1b1512", style="afro",
         shirt="#e8b33a", bg="#9fc7c2", neck="round", earrings="#e3b341",
         lips="#8e3b3b"),
    dict(woman=True, skin=SKIN[0], hair="#e8c46e", style="bob",
         shirt="#7c4fa0", bg="#bfe0c6", neck="round", glasses="#3d3d5c",
         lips="#c85a6a", open_smile=True, brow="#b08a4a"),
    dict(woman=True, skin=SKIN[2], hair="#d9d6d2", style="bun", old=True,
         shirt="#4c6fa6", bg="#f2d9a8", neck="cardigan", necklace=True,
         lips="#b0575a", brow="#9c958e", jaw=-1),
    dict(woman=True, skin=SKIN[4], hair="#241a14", style="ponytail",
         shirt="#c23b3b", bg="#b7c9ee", neck="v", earrings="#f0f0f0",
         lips="#9c4a48", open_smile=True),
    dict(woman=True, skin=SKIN[0], hair="#b4532a", style="wavy",
         shirt="#3f8a4f", bg="#e9d2ee", neck="round", freckles=True,
         lips="#c65b5b"),
]


def main() -> int:
    os.makedirs(os.path.join(DATA, "faces"), exist_ok=True)

    splash = flatten(render(splash_svg(), 504, 376))
    save_unfiltered_png(splash, os.path.join(DATA, "splash.png"))

    book = flatten(render(book_svg(), 140, 180))
    book.save(os.path.join(DATA, "book.png"), format="PNG", optimize=True)

    for n, person in enumerate(FACES, start=1):
        face = flatten(render(face_svg(person), FACE_SIZE, FACE_SIZE))
        face.save(os.path.join(DATA, "faces", f"default{n}.bmp"), format="BMP")

    print("written to", DATA)
    return 0


if __name__ == "__main__":
    sys.exit(main())
