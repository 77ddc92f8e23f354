"""Our AVHRR sample places against pyorbital's, for the same element set, sample times and
instrument attitude: within 1 km everywhere across the swath, over the poles and the date line
included; and the places orbanex-crop gives the lines of noisy HRPT passes from a real file of
element sets, against pyorbital's for the same lines' times.

    orbit_check.py SCAN_PLACES ORBANEX_CROP SYNTHETIC_PASS
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest
from datetime import datetime, timedelta, timezone

import numpy as np
from pyorbital.geoloc import compute_pixels, get_lonlatalt
from pyorbital.geoloc_instrument_definitions import avhrr

SCAN_PLACES, ORBANEX_CROP, SYNTHETIC_PASS = sys.argv[1:4]
# NOAA-16's element sets of 2000 to 2014, gap-filled a day apart, as Debian's pygac ships them.
NOAA16_SETS = "/usr/share/pygac/gapfilled_tles/TLE_noaa16.txt"
TIE_SAMPLES = [1] + list(range(25, 2026, 40)) + [2048]
# NOAA-18 on 2011-10-12, as pyorbital's own example has it.
TLE = ("1 28654U 05018A   11284.35271227  .00000478  00000-0  28778-3 0  9246",
       "2 28654  99.0096 235.8581 0014859 135.4286 224.8087 14.11526826329313")
SAMPLES = np.array([1, 2, 100, 512, 1024, 1025, 1536, 1900, 2047, 2048])
EARTH_RADIUS = 6371.0


def distance_km(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp, dl = p2 - p1, math.radians(lon2 - lon1)
    a = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * EARTH_RADIUS * math.asin(math.sqrt(a))


def ours(line_time, rpy=(0, 0, 0)):
    ms = (line_time - datetime(1970, 1, 1, tzinfo=timezone.utc)).total_seconds() * 1000
    result = subprocess.run([SCAN_PLACES, *TLE, ",".join(map(repr, rpy)), repr(ms),
                             *map(str, SAMPLES)],
                            capture_output=True, text=True, check=True)
    return [tuple(map(float, line.split()[1:])) for line in result.stdout.splitlines()]


def theirs(line_time, rpy=(0, 0, 0), tle=TLE, samples=SAMPLES):
    geometry = avhrr(1, np.array(samples) - 1)
    times = geometry.times(line_time.replace(tzinfo=None))
    lons, lats, _ = get_lonlatalt(compute_pixels(tle, geometry, times, rpy), times)
    return list(zip(lats.ravel(), lons.ravel()))


class SamplePlaces(unittest.TestCase):
    def test_within_a_kilometre_over_a_whole_orbit(self):
        start = datetime(2011, 10, 12, 13, 0, tzinfo=timezone.utc)
        # Every 2 minutes over 102 minutes, an orbit: both poles, the date line, both directions.
        for step in range(52):
            line_time = start + timedelta(minutes=2 * step)
            for sample, (a, b) in zip(SAMPLES, zip(ours(line_time), theirs(line_time))):
                off = distance_km(a[0], a[1], b[0], b[1])
                self.assertLess(off, 1.0, f"{line_time} sample {sample}: {a} against {b}")

    def test_an_instruments_attitude_turns_it_as_pyorbitals(self):
        # Roll, pitch and yaw of a few tenths of a degree move the swath by kilometres.
        start = datetime(2011, 10, 12, 13, 5, tzinfo=timezone.utc)
        for rpy in [(0.004, 0, 0), (0, -0.004, 0), (0, 0, 0.004), (-0.002, 0.003, -0.005)]:
            for step in range(0, 100, 20):
                line_time = start + timedelta(minutes=step)
                for sample, (a, b) in zip(SAMPLES, zip(ours(line_time, rpy),
                                                       theirs(line_time, rpy))):
                    off = distance_km(a[0], a[1], b[0], b[1])
                    self.assertLess(off, 1.0, f"{rpy} {line_time} sample {sample}: {a}, {b}")


def epoch_of(line1):
    year = 2000 + int(line1[18:20])
    return datetime(year, 1, 1, tzinfo=timezone.utc) + timedelta(days=float(line1[20:32]) - 1)


def nearest_set(when):
    """The element set whose epoch lies nearest `when`, found afresh here."""
    with open(NOAA16_SETS) as sets:
        lines = [line.rstrip("\r\n") for line in sets if line.strip()]
    pairs = [(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)
             if lines[i].startswith("1 ") and lines[i + 1].startswith("2 ")]
    return min(pairs, key=lambda pair: abs((epoch_of(pair[0]) - when).total_seconds()))


class HrptPasses(unittest.TestCase):
    def test_lines_placed_from_the_orbit_lie_where_pyorbital_puts_them(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        folder = scratch.name
        start = datetime(2012, 6, 24, 12, 0, tzinfo=timezone.utc)
        lines = 3600
        # Six ten-minute passes a sixth of an orbit apart: both poles' latitudes, both directions.
        for step in range(6):
            pass_start = start + timedelta(minutes=17 * step)
            name = os.path.join(folder, pass_start.strftime("n16_%Y%m%d_%H%M.hpt"))
            start_ms = int(pass_start.timestamp() * 1000)
            subprocess.run([SYNTHETIC_PASS, name, str(lines), "--frames", "3", "--noisy", "30",
                            "--start-ms", str(start_ms)], check=True)
            info = json.loads(subprocess.run(
                [ORBANEX_CROP, "--info", "--json", "--tle", NOAA16_SETS, name],
                capture_output=True, text=True, check=True).stdout)
            outline = json.loads(subprocess.run(
                [ORBANEX_CROP, "--footprint", "-", "--tle", NOAA16_SETS, name],
                capture_output=True, text=True, check=True).stdout)
            track = info["track"]
            self.assertEqual(track["placed_lines"], lines - 60, name)
            self.assertEqual(track["first"]["line"], 31, name)
            tle = nearest_set(pass_start + timedelta(seconds=lines / 12))

            def line_time(line):
                return pass_start + timedelta(seconds=(line - 1) / 6)

            for nadir in (track["first"], track["middle"], track["last"]):
                [theirs_nadir] = theirs(line_time(nadir["line"]), tle=tle, samples=[1025])
                off = distance_km(nadir["latitude"], nadir["longitude"], *theirs_nadir)
                self.assertLess(off, 1.0, f"{name} line {nadir['line']}: {nadir}, {theirs_nadir}")
            # The outline holds the first and last placed lines' scans, edge to edge, wherever
            # its ring begins and whichever way it goes round.
            geometry = outline["geometry"]
            rings = ([geometry["coordinates"][0]] if geometry["type"] == "Polygon"
                     else [polygon[0] for polygon in geometry["coordinates"]])
            vertices = [vertex for ring in rings for vertex in ring]
            for line in (31, lines - 30):
                for sample, (lat, lon) in zip(TIE_SAMPLES, theirs(line_time(line), tle=tle,
                                                                  samples=TIE_SAMPLES)):
                    off = min(distance_km(latitude, longitude, lat, lon)
                              for longitude, latitude in vertices)
                    self.assertLess(off, 1.0, f"{name} line {line} sample {sample}: {lat} {lon}")

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
