"""Our AVHRR sample places against pyorbital's, for the same element set, sample times and
instrument attitude: within 1 km everywhere across the swath, over the poles and the date line
included.

    orbit_check.py SCAN_PLACES
"""
import math
import subprocess
import sys
import unittest
from datetime import datetime, timedelta, timezone

import numpy as np
from pyorbital.geoloc import compute_pixels, get_lonlatalt
from pyorbital.geoloc_instrument_definitions import avhrr

SCAN_PLACES = sys.argv[1]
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


def theirs(line_time, rpy=(0, 0, 0)):
    geometry = avhrr(1, SAMPLES - 1)
    times = geometry.times(line_time.replace(tzinfo=None))
    lons, lats, _ = get_lonlatalt(compute_pixels(TLE, geometry, times, rpy), times)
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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
