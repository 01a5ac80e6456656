"""A small vector painter for the game's generated pictures, standard library only.

Every shape is a polygon filled with exact horizontal coverage and a few
sub-rows, so edges are smooth without a big supersampled canvas. A colour is
an (r, g, b) or (r, g, b, a) tuple of 0..255, or a function of (x, y) giving
one (gradients). The same calls always give the same bytes.
"""

import math
import struct
import zlib

SUBROWS = 4


def _rgba(c):
    return c if len(c) == 4 else (c[0], c[1], c[2], 255)


def mix(a, b, t):
    """Colour between a and b, t in 0..1."""
    a, b = _rgba(a), _rgba(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def shade(c, amount):
    c = _rgba(c)
    return tuple(max(0, min(255, int(c[i] + amount))) if i < 3 else c[3] for i in range(4))


class Canvas:
    """Straight-alpha RGBA pixels, rows from the top."""

    def __init__(self, width, height, ground=(0, 0, 0, 0)):
        self.width, self.height = width, height
        g = _rgba(ground)
        n = width * height
        self.r = [float(g[0])] * n
        self.g = [float(g[1])] * n
        self.b = [float(g[2])] * n
        self.a = [g[3] / 255.0] * n

    # ---- blending ----
    def _blend(self, i, c, cov):
        sa = c[3] / 255.0 * cov
        if sa <= 0.0:
            return
        da = self.a[i]
        oa = sa + da * (1.0 - sa)
        k = da * (1.0 - sa)
        self.r[i] = (c[0] * sa + self.r[i] * k) / oa
        self.g[i] = (c[1] * sa + self.g[i] * k) / oa
        self.b[i] = (c[2] * sa + self.b[i] * k) / oa
        self.a[i] = oa

    # ---- shapes ----
    def polygon(self, points, colour, clip=None):
        """Fills a closed polygon (even-odd rule). clip: (x0, y0, x1, y1)."""
        if len(points) < 3:
            return
        ys = [p[1] for p in points]
        y0 = max(0, int(math.floor(min(ys))))
        y1 = min(self.height - 1, int(math.ceil(max(ys))))
        cx0, cy0, cx1, cy1 = clip if clip else (0, 0, self.width, self.height)
        edges = list(zip(points, points[1:] + points[:1]))
        solid = None if callable(colour) else _rgba(colour)
        for y in range(max(y0, int(cy0)), min(y1, int(math.ceil(cy1)) - 1) + 1):
            cover = {}
            for s in range(SUBROWS):
                sy = y + (s + 0.5) / SUBROWS
                xs = []
                for (ax, ay), (bx, by) in edges:
                    if (ay <= sy < by) or (by <= sy < ay):
                        xs.append(ax + (sy - ay) * (bx - ax) / (by - ay))
                xs.sort()
                for k in range(0, len(xs) - 1, 2):
                    xa = max(xs[k], cx0, 0.0)
                    xb = min(xs[k + 1], cx1, float(self.width))
                    if xb <= xa:
                        continue
                    ia, ib = int(xa), int(math.ceil(xb))
                    for x in range(ia, ib):
                        part = min(xb, x + 1.0) - max(xa, float(x))
                        if part > 0:
                            cover[x] = cover.get(x, 0.0) + part / SUBROWS
            row = y * self.width
            for x, cov in cover.items():
                if 0 <= x < self.width:
                    c = solid if solid else _rgba(colour(x + 0.5, y + 0.5))
                    self._blend(row + x, c, min(1.0, cov))

    def rect(self, x0, y0, x1, y1, colour):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)

    def ellipse(self, cx, cy, rx, ry, colour, start=0.0, end=360.0, steps=None):
        """A filled ellipse, or a pie slice between two angles (degrees, y down)."""
        steps = steps or max(24, int((rx + ry) * 1.2))
        pts = []
        full = end - start >= 360.0
        if not full:
            pts.append((cx, cy))
        for i in range(steps + (0 if full else 1)):
            t = math.radians(start + (end - start) * i / steps)
            pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
        self.polygon(pts, colour)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        r = max(0.0, min(radius, (x1 - x0) / 2, (y1 - y0) / 2))
        pts = []
        for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
            for i in range(9):
                t = math.radians(a0 + 90 * i / 8)
                pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
        self.polygon(pts, colour)

    def line(self, x0, y0, x1, y1, width, colour, round_ends=True):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        self.polygon([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], colour)
        if round_ends:
            self.circle(x0, y0, width / 2, colour)
            self.circle(x1, y1, width / 2, colour)

    def polyline(self, points, width, colour):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], width, colour)

    def vertical_gradient(self, y0, y1, top, bottom, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        span = max(1.0, y1 - y0)
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], lambda x, y: mix(top, bottom, (y - y0) / span))

    # ---- output ----
    def pixels(self):
        out = bytearray()
        for i in range(self.width * self.height):
            out += bytes((int(round(self.r[i])), int(round(self.g[i])), int(round(self.b[i])),
                          int(round(self.a[i] * 255))))
        return out

    def blit(self, other, ox, oy):
        """Copies another canvas's pixels in at (ox, oy), replacing what is there."""
        for y in range(other.height):
            for x in range(other.width):
                j = y * other.width + x
                i = (oy + y) * self.width + ox + x
                self.r[i], self.g[i], self.b[i], self.a[i] = other.r[j], other.g[j], other.b[j], other.a[j]

    def write_png(self, path, alpha=True):
        raw = bytearray()
        px = self.pixels()
        stride = self.width * 4
        for y in range(self.height):
            raw.append(0)  # no filter
            row = px[y * stride:(y + 1) * stride]
            if alpha:
                raw += row
            else:
                for x in range(self.width):
                    raw += row[x * 4:x * 4 + 3]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6 if alpha else 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                    + chunk(b"IEND", b""))


def transform(points, dx=0.0, dy=0.0, scale=1.0, shear=0.0, flip=False):
    """Scales, shears (x += shear * -y) and moves a list of points; flip mirrors x first."""
    out = []
    for x, y in points:
        if flip:
            x = -x
        out.append((dx + (x + shear * -y) * scale, dy + y * scale))
    return out
