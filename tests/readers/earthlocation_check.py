"""Where the pixels of a level-1b pass lie, from the 51 tie points each line carries: ours against
pygac's reader of the same file, within 0.5 km between the outermost tie points, and against where
the AVHRR truly looks (pyorbital, from the orbit the tie points were made with): within 0.3 km
between the tie points, 0.5 km in the 24 pixels beyond them, over both poles and the date line.

    earthlocation_check.py SYNTHETIC_PASS PIXEL_PLACES
"""
import math
import os
import subprocess
import sys
import tempfile
import unittest
from datetime import datetime, timedelta, timezone

import numpy as np
from pygac.lac_klm import LACKLMReader
from pyorbital.geoloc import compute_pixels, get_lonlatalt
from pyorbital.geoloc_instrument_definitions import avhrr

SYNTHETIC_PASS, PIXEL_PLACES = sys.argv[1:3]
# NOAA-16 on 2012-06-24, as pygac's gap-filled element sets have it.
TLE = ("1 26536U 00055A   12176.47375312  .00000028  00000-0  39669-4 0  7930",
       "2 26536  99.0934 218.7091 0011338  66.1615 294.0757 14.12751101606062")
EARTH_RADIUS = 6371.0
LINES = 1200
NOISY = 5


def distances_km(lat1, lon1, lat2, lon2):
    p1, p2 = np.radians(lat1), np.radians(lat2)
    dp, dl = p2 - p1, np.radians(np.asarray(lon2) - np.asarray(lon1))
    a = np.sin(dp / 2) ** 2 + np.cos(p1) * np.cos(p2) * np.sin(dl / 2) ** 2
    return 2 * EARTH_RADIUS * np.arcsin(np.sqrt(np.minimum(a, 1)))


def ours(path, lines):
    result = subprocess.run([PIXEL_PLACES, os.path.dirname(path) + os.sep, os.path.basename(path),
                             *map(str, lines)], capture_output=True, text=True, check=True)
    places = np.array([list(map(float, row.split())) for row in result.stdout.splitlines()])
    return places.reshape(len(lines), 2048, 2)


def truth(line_time):
    geometry = avhrr(1, np.arange(2048))
    times = geometry.times(line_time.replace(tzinfo=None))
    lons, lats, _ = get_lonlatalt(compute_pixels(TLE, geometry, times), times)
    return lats.ravel(), lons.ravel()


class PixelPlaces(unittest.TestCase):
    def test_every_pixel_against_pygac_and_the_scan(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        folder = scratch.name
        start = datetime(2012, 6, 24, 12, 0, tzinfo=timezone.utc)
        inside = np.arange(24, 2025)
        beyond = np.r_[0:24, 2025:2048]
        worst = {"pygac": 0.0, "inside": 0.0, "beyond": 0.0}
        # Passes round an orbit, both ways: over the Atlantic at 45 N, the south pole by the date
        # line at 12:40, the north pole at 13:30.
        for minutes in (0, 17, 38, 55, 72, 88):
            pass_start = start + timedelta(minutes=minutes)
            path = os.path.join(folder, pass_start.strftime("pass%H%M.l1b"))
            subprocess.run([SYNTHETIC_PASS, path, str(LINES), "--places", "--noisy", str(NOISY),
                            "--orbit", *TLE,
                            "--start-ms", str(int(pass_start.timestamp() * 1000))], check=True)
            reader = LACKLMReader(interpolate_coords=True, adjust_clock_drift=False)
            reader.read(path)
            pygac_lons, pygac_lats = reader.get_lonlat()
            lines = list(range(NOISY + 1, LINES - NOISY + 1, 99))
            mine = ours(path, lines)
            for at, line in enumerate(lines):
                lat, lon = mine[at, :, 0], mine[at, :, 1]
                # pygac draws the edges on from the tie points, as we did before tracing them.
                off = distances_km(lat, lon, pygac_lats[line - 1], pygac_lons[line - 1])
                worst["pygac"] = max(worst["pygac"], off[inside].max())
                true_lat, true_lon = truth(pass_start + timedelta(seconds=(line - 1) / 6))
                off = distances_km(lat, lon, true_lat, true_lon)
                worst["inside"] = max(worst["inside"], off[inside].max())
                worst["beyond"] = max(worst["beyond"], off[beyond].max())
        print(f"worst: {worst}")
        self.assertLess(worst["pygac"], 0.5)
        self.assertLess(worst["inside"], 0.3)
        self.assertLess(worst["beyond"], 0.5)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
