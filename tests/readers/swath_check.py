"""What orbanex-crop says of where a level-1b pass lies, against where the AVHRR truly looked
(pyorbital, from the orbit the pass's tie points were made with), on passes with a station's noise
at both ends, flagged and not: round both poles, across the date line and over mid-latitudes.

- The footprint is valid, holds every good pixel to within 0.5 km, and lies no more than 6 km
  beyond the swath anywhere, as a GIS draws it (straight in degrees between its points).
- `footprint_box` is the box of the good pixels to within 0.5 km.
- A region keeps the lines whose scans cross it, to within one line at each end.

    swath_check.py ORBANEX_CROP SYNTHETIC_PASS
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest
from datetime import datetime, timedelta, timezone

import numpy as np
from osgeo import ogr
from pyorbital.geoloc import compute_pixels, get_lonlatalt
from pyorbital.geoloc_instrument_definitions import avhrr

ORBANEX_CROP, SYNTHETIC_PASS = sys.argv[1:3]
# NOAA-16 on 2012-06-24, as pygac's gap-filled element sets have it.
TLE = ("1 26536U 00055A   12176.47375312  .00000028  00000-0  39669-4 0  7930",
       "2 26536  99.0934 218.7091 0011338  66.1615 294.0757 14.12751101606062")
EARTH_RADIUS = 6371.0
DAY = datetime(2012, 6, 24, 12, 0, tzinfo=timezone.utc)
# Noise at each end: the first and last 5 lines flagged, the first and last 40 unflagged.
NOISE = 40


def unit_vectors(lat, lon):
    lat, lon = np.radians(lat), np.radians(lon)
    return np.stack([np.cos(lat) * np.cos(lon), np.cos(lat) * np.sin(lon), np.sin(lat)], -1)


def nearest_km(points, to):
    """Each point's distance to the nearest of `to`, both (n, 3) unit vectors."""
    best = np.full(len(points), -1.0)
    for start in range(0, len(to), 4000):
        best = np.maximum(best, (points @ to[start:start + 4000].T).max(axis=1))
    return EARTH_RADIUS * np.arccos(np.clip(best, -1, 1))


def truth(start, lines, pixels):
    """Latitudes and longitudes, (len(lines), len(pixels)), of the pixels (from 1) of the lines."""
    lats, lons = [], []
    for line in lines:
        geometry = avhrr(1, np.asarray(pixels) - 1)
        when = (start + timedelta(seconds=(line - 1) / 6)).replace(tzinfo=None)
        times = geometry.times(when)
        lon, lat, _ = get_lonlatalt(compute_pixels(TLE, geometry, times), times)
        lats.append(lat.ravel())
        lons.append(lon.ravel())
    return np.array(lats), np.array(lons)


def moved(lat, lon, bearing, km):
    """The place `km` from a place, setting out at `bearing` degrees east of north."""
    lat, lon, bearing = np.radians(lat), np.radians(lon), np.radians(bearing)
    angle = km / EARTH_RADIUS
    to_lat = np.arcsin(np.sin(lat) * np.cos(angle) +
                       np.cos(lat) * np.sin(angle) * np.cos(bearing))
    to_lon = lon + np.arctan2(np.sin(bearing) * np.sin(angle) * np.cos(lat),
                              np.cos(angle) - np.sin(lat) * np.sin(to_lat))
    return np.degrees(to_lat), (np.degrees(to_lon) + 180) % 360 - 180


def crop(*arguments):
    return subprocess.run([ORBANEX_CROP, *arguments], capture_output=True, text=True, check=True)


def point(lat, lon):
    geometry = ogr.Geometry(ogr.wkbPoint)
    geometry.AddPoint_2D(float(lon), float(lat))
    return geometry


class Pass:
    def __init__(self, folder, minutes, lines):
        self.start = DAY + timedelta(minutes=minutes)
        self.lines = lines
        self.path = os.path.join(folder, self.start.strftime("pass%H%M.l1b"))
        subprocess.run([SYNTHETIC_PASS, self.path, str(lines), "--places", "--noisy", "5",
                        "--unflagged-noise", str(NOISE), "--orbit", *TLE,
                        "--start-ms", str(int(self.start.timestamp() * 1000))], check=True)
        self.first, self.last = NOISE + 1, lines - NOISE

    def info(self, *arguments):
        return json.loads(crop("--info", "--json", *arguments, self.path).stdout)

    def footprint(self):
        out = self.path + ".geojson"
        crop("-q", "--footprint", out, self.path)
        source = ogr.Open(out)
        feature = source.GetLayer(0).GetNextFeature()
        return feature.GetGeometryRef().Clone()


class Swath(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scratch = tempfile.TemporaryDirectory()
        cls.addClassCleanup(scratch.cleanup)
        folder = scratch.name
        # Over the Atlantic going south; round the south pole across the date line; round the
        # north pole.
        cls.passes = {"mid": Pass(folder, 0, 3600), "south": Pass(folder, 34, 4800),
                      "north": Pass(folder, 82, 4800)}

    def test_the_footprint_holds_the_swath_and_no_more(self):
        pixels = np.r_[1:2049:4, 2048]
        for name, made in self.passes.items():
            geometry = made.footprint()
            self.assertTrue(geometry.IsValid(), name)
            west, east, south, north = geometry.GetEnvelope()
            self.assertGreaterEqual(west, -180, name)
            self.assertLessEqual(east, 180, name)

            # Every good pixel inside, or within 0.5 km: moved that far some way, it is.
            lines = np.r_[made.first:made.last + 1:40, made.last]
            lats, lons = truth(made.start, lines, pixels)
            outside = []
            for row in range(len(lines)):
                for lat, lon in zip(lats[row], lons[row]):
                    if not geometry.Intersects(point(lat, lon)) and not any(
                            geometry.Intersects(point(*moved(lat, lon, bearing, 0.5)))
                            for bearing in range(0, 360, 30)):
                        outside.append((lines[row], lat, lon))
            self.assertEqual(outside[:5], [], name)

            # Every point of its boundary, drawn straight in degrees, within 6 km of the swath's
            # edges: but where it is cut at the date line or closed along a pole.
            edge_lines = np.r_[made.first:made.last + 1:2, made.last]
            edge_lats, edge_lons = truth(made.start, edge_lines, [1, 2048])
            end_lats, end_lons = truth(made.start, [made.first, made.last], np.arange(1, 2049))
            edges = np.concatenate([unit_vectors(edge_lats, edge_lons).reshape(-1, 3),
                                    unit_vectors(end_lats, end_lons).reshape(-1, 3)])
            boundary = geometry.GetBoundary()
            boundary.Segmentize(0.02)
            drawn = []
            for part in [boundary.GetGeometryRef(i) for i in range(boundary.GetGeometryCount())] \
                    or [boundary]:
                drawn += part.GetPoints()
            drawn = np.array([(lat, lon) for lon, lat in drawn
                              if abs(lon) < 179.999 and abs(lat) < 89.999])
            beyond = nearest_km(unit_vectors(drawn[:, 0], drawn[:, 1]), edges)
            print(f"{name}: boundary at most {beyond.max():.2f} km from the swath's edges")
            self.assertLess(beyond.max(), 6.0, name)

    def test_the_box_is_the_good_pixels_box(self):
        for name, made in self.passes.items():
            box = made.info()["footprint_box"]
            lines = np.r_[made.first:made.last + 1:2, made.last]
            lats, lons = truth(made.start, lines, np.r_[1:2049:2, 2048])
            south, north = lats.min(), lats.max()
            if name == "mid":
                west, east = lons.min(), lons.max()
                scale = np.cos(np.radians([lats[np.unravel_index(lons.argmin(), lons.shape)],
                                           lats[np.unravel_index(lons.argmax(), lons.shape)]]))
                self.assertLess(abs(box["west"] - west) * 111.2 * scale[0], 0.5, (box, west))
                self.assertLess(abs(box["east"] - east) * 111.2 * scale[1], 0.5, (box, east))
            else:
                # Round a pole the swath takes every longitude and the pole.
                self.assertEqual((box["west"], box["east"]), (-180, 180), name)
                if name == "south":
                    south = -90.0
                else:
                    north = 90.0
            self.assertLess(abs(box["south"] - south) * 111.2, 0.5, (name, box, south))
            self.assertLess(abs(box["north"] - north) * 111.2, 0.5, (name, box, north))

    def region_lines(self, made, box):
        """Ours, and the first and last lines whose scans cross the box: where a point of the scan
        lies in it, a quarter of a pixel apart (a pixel is up to 3 km wide at the scan's ends)."""
        south, west, north, east = box
        ours = made.info("--region", ",".join(map(str, box)))
        self.assertIsNotNone(ours["region_start"], (box, ours["no_region"]))
        first, last = ours["region_start"], ours["region_end"] - 1
        lines = np.arange(max(made.first, first - 40), min(made.last, last + 40) + 1)
        lats, lons = truth(made.start, lines, np.arange(1, 2048.01, 0.25))
        inside_lon = (lons >= west) & (lons <= east) if west <= east else \
            (lons >= west) | (lons <= east)
        crossing = lines[((lats >= south) & (lats <= north) & inside_lon).any(axis=1)]
        self.assertGreater(len(crossing), 0, box)
        self.assertLess(lines[0], crossing[0], (box, "the truth begins before the lines looked at"))
        self.assertGreater(lines[-1], crossing[-1], (box, "the truth ends after them"))
        return (first, last), (crossing[0], crossing[-1])

    def test_a_region_keeps_the_lines_whose_scans_cross_it(self):
        made = self.passes["mid"]
        # A box the swath's east edge only grazes, at the pass's middle.
        middle = (made.first + made.last) // 2
        lats, lons = truth(made.start, [middle], [1, 2048])
        east_pixel = int(np.argmax(lons[0]))
        edge_lat, edge_lon = lats[0][east_pixel], lons[0][east_pixel]
        cases = {
            "grazing the east edge": ("mid", (round(edge_lat - 0.3, 3), round(edge_lon - 0.05, 3),
                                              round(edge_lat + 0.3, 3), round(edge_lon + 2, 3))),
            "a cap round the south pole across the date line": ("south", (-90, 170, -84, -170)),
            "a box touching the south pole": ("south", (-90, 0, -86, 60)),
            "a box across the date line by the pole": ("south", (-80, 175, -77, -175)),
            "a box touching the north pole": ("north", (86, 100, 90, 160)),
        }
        for what, (name, box) in cases.items():
            ours, theirs = self.region_lines(self.passes[name], box)
            print(f"{what}: ours {ours}, the scans' {theirs}")
            self.assertLessEqual(abs(ours[0] - theirs[0]), 1, what)
            self.assertLessEqual(abs(ours[1] - theirs[1]), 1, what)

    def test_the_track_is_of_the_good_lines(self):
        for name, made in self.passes.items():
            track = made.info()["track"]
            self.assertEqual(track["placed_lines"], made.last - made.first + 1, name)
            self.assertEqual(track["first"]["line"], made.first, name)
            self.assertEqual(track["last"]["line"], made.last, name)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
