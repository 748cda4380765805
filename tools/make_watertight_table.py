#!/usr/bin/env python3
"""Prints the listed cases of the crawl's crack-free triangle table.

The default table decides a face with all four edges crossed (inside corners
diagonally opposite) by the cube's number of inside corners: it cuts off the
inside corners when there are four or fewer, the outside ones when there are
five or more, so the two cubes that share such a face can disagree. The
crack-free table always cuts off the inside corners. Its cases with four or
fewer inside corners, and every case without such a face, are the default
table's; this script traces the others (five or more inside corners and at
least one such face): the segments on the cube's faces, joined into closed
polygons, each wound so that its normal points away from the inside corners
and fanned into n - 2 triangles from the first vertex whose fan passes the
winding check at every triangle. Its output is pasted into
surface/crawl/crawl_tables_watertight.cpp.
"""

CORNERS = [((k >> 2) & 1, (k >> 1) & 1, k & 1) for k in range(8)]
EDGES = [(0, 1), (1, 3), (2, 3), (0, 2), (4, 5), (5, 7), (6, 7), (4, 6),
         (0, 4), (1, 5), (2, 6), (3, 7)]
# Face: (axis, side); its corners are those whose coordinate on axis is side.
FACES = [(0, 0), (0, 1), (1, 0), (1, 1), (2, 0), (2, 1)]


def inside(case, k):
    return (case >> k) & 1 == 1


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def middle(e):
    a, b = CORNERS[EDGES[e][0]], CORNERS[EDGES[e][1]]
    return tuple((x + y) / 2 for x, y in zip(a, b))


def crossed(case, e):
    a, b = EDGES[e]
    return inside(case, a) != inside(case, b)


def face_corners(face):
    axis, side = FACES[face]
    return [k for k in range(8) if CORNERS[k][axis] == side]


def face_edges(face):
    corners = set(face_corners(face))
    return [e for e in range(12) if set(EDGES[e]) <= corners]


def face_segments(case, face):
    """The face's segments as (edge, edge, inside corner on their side)."""
    edges = [e for e in face_edges(face) if crossed(case, e)]
    if len(edges) == 2:
        side = [k for k in face_corners(face) if inside(case, k)]
        return [(edges[0], edges[1], side[0])]
    segments = []
    if len(edges) == 4:
        for k in face_corners(face):
            if inside(case, k):
                around = [e for e in edges if k in EDGES[e]]
                segments.append((around[0], around[1], k))
    return segments


def outward(face):
    axis, side = FACES[face]
    n = [0, 0, 0]
    n[axis] = 1 if side else -1
    return tuple(n)


def inside_gradient(case, p):
    g = [0.0, 0.0, 0.0]
    for k in range(8):
        if not inside(case, k):
            continue
        c = CORNERS[k]
        w = [p[i] if c[i] else 1 - p[i] for i in range(3)]
        g[0] += (1 if c[0] else -1) * w[1] * w[2]
        g[1] += (1 if c[1] else -1) * w[0] * w[2]
        g[2] += (1 if c[2] else -1) * w[0] * w[1]
    return g


def winds_outward(case, tri):
    a, b, c = (middle(e) for e in tri)
    normal = cross(sub(b, a), sub(c, a))
    centroid = tuple((x + y + z) / 3 for x, y, z in zip(a, b, c))
    return dot(normal, inside_gradient(case, centroid)) < 0


def polygons(case):
    """Closed polygons of edge numbers, each wound away from the inside."""
    # next_of[p] = q for every directed boundary segment p -> q.
    next_of = {}
    for face in range(6):
        for p, q, k in face_segments(case, face):
            # With the polygon on the cube's side of the face, p -> q runs so
            # that the inside corner lies on its right seen from outside.
            turn = dot(cross(sub(middle(q), middle(p)), sub(CORNERS[k], middle(p))), outward(face))
            if turn > 0:
                p, q = q, p
            assert p not in next_of
            next_of[p] = q
    loops = []
    while next_of:
        start = min(next_of)
        loop = [start]
        while next_of[loop[-1]] != start:
            loop.append(next_of.pop(loop[-1]))
        next_of.pop(loop[-1])
        loops.append(loop)
    return loops


def fan(case, loop):
    for r in range(len(loop)):
        ring = loop[r:] + loop[:r]
        tris = [(ring[0], ring[i], ring[i + 1]) for i in range(1, len(ring) - 1)]
        if all(winds_outward(case, t) for t in tris):
            return tris
    raise AssertionError("no fan of case %d winds outward" % case)


def ambiguous(case):
    return any(sum(crossed(case, e) for e in face_edges(f)) == 4 for f in range(6))


def main():
    listed = [c for c in range(256) if bin(c).count("1") >= 5 and ambiguous(c)]
    most = 0
    for c in listed:
        tris = [t for loop in polygons(c) for t in fan(c, loop)]
        most = max(most, len(tris))
        body = ", ".join("{%d, %d, %d}" % t for t in tris)
        print("    {%d, %d, {%s}}," % (c, len(tris), body))
    print("// %d cases, at most %d triangles" % (len(listed), most))


if __name__ == "__main__":
    main()
