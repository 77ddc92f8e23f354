"""Our pass outlines as GDAL reads them: valid GeoJSON polygons, cut at the date line, closed
along the pole a pass goes round, holding every nadir of the pass and nothing far beside it.

    footprint_check.py ORBANEX_CROP SYNTHETIC_PASS
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest

from osgeo import ogr

ORBANEX_CROP, SYNTHETIC_PASS = sys.argv[1:3]
EARTH_RADIUS = 6371.0


def nadir(line, latitude, longitude, northbound):
    """The synthetic pass's nadir: down (or up) the meridian's great circle, 1.1 km a line."""
    along = math.radians(latitude) + (1.1 if northbound else -1.1) / EARTH_RADIUS * (line - 1)
    x = math.cos(along) * math.cos(math.radians(longitude))
    y = math.cos(along) * math.sin(math.radians(longitude))
    return math.degrees(math.asin(math.sin(along))), math.degrees(math.atan2(y, x))


def point(latitude, longitude):
    geometry = ogr.Geometry(ogr.wkbPoint)
    geometry.AddPoint_2D(longitude, latitude)
    return geometry


class Footprint(unittest.TestCase):
    def outline(self, lines, latitude, longitude, northbound=False):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        folder = scratch.name
        pass_file = os.path.join(folder, "pass.hrp")
        made = [SYNTHETIC_PASS, pass_file, str(lines), "--places", "--noisy", "5",
                "--latitude", str(latitude), "--longitude", str(longitude)]
        subprocess.run(made + (["--northbound"] if northbound else []), check=True)
        footprint = os.path.join(folder, "pass.geojson")
        subprocess.run([ORBANEX_CROP, "-q", "--footprint", footprint, pass_file], check=True)
        source = ogr.Open(footprint)
        self.assertIsNotNone(source, "GDAL cannot open the outline")
        layer = source.GetLayer(0)
        self.assertEqual(layer.GetFeatureCount(), 1)
        feature = layer.GetNextFeature()
        self.assertEqual(feature.GetField("placed_lines"), lines - 10)
        geometry = feature.GetGeometryRef().Clone()
        self.assertTrue(geometry.IsValid(), geometry.ExportToWkt()[:200])
        west, east, south, north = geometry.GetEnvelope()
        self.assertGreaterEqual(west, -180)
        self.assertLessEqual(east, 180)
        # The first and last placed lines are the outline itself: the lines inside it are checked.
        for line in range(7, lines - 6, 50):
            place = nadir(line, latitude, longitude, northbound)
            self.assertTrue(geometry.Intersects(point(*place)), (line, place))
        return geometry

    def test_one_piece(self):
        geometry = self.outline(1800, 70, 20)
        self.assertEqual(geometry.GetGeometryName(), "POLYGON")
        self.assertFalse(geometry.Intersects(point(60, 80)))
        self.assertFalse(geometry.Intersects(point(40, 20)))

    def test_cut_at_the_date_line(self):
        geometry = self.outline(1800, 70, 178)
        self.assertEqual(geometry.GetGeometryName(), "MULTIPOLYGON")
        for longitude in (179.9, -179.9):
            self.assertTrue(geometry.Intersects(point(65, longitude)), longitude)
        self.assertFalse(geometry.Intersects(point(65, 0)))

    def test_round_the_pole(self):
        geometry = self.outline(3000, 80, 20, northbound=True)
        for longitude in (-179, -90, 0, 90, 179):
            self.assertTrue(geometry.Intersects(point(89.9, longitude)), longitude)
        self.assertFalse(geometry.Intersects(point(60, 110)))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
