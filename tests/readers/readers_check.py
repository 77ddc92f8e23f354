"""Our crops as the readers our users open them with see them: GDAL and pygac must find exactly
the chosen lines, pixels and times, and a crop made with --update-header must read with no
warning and no logged error.

    readers_check.py ORBANEX_CROP SYNTHETIC_PASS
"""
import logging
import os
import subprocess
import sys
import tempfile
import unittest
import warnings

import numpy as np
from osgeo import gdal
from pygac.lac_klm import LACKLMReader

CROP, MAKE_PASS = sys.argv[1:3]
ARCHIVE_HEADER = 512
RECORD = 15872

gdal.UseExceptions()


def make_pass(path, lines, archive_header=False, northbound=False):
    args = [MAKE_PASS, path, str(lines)] + (["--archive-header"] if archive_header else [])
    args += ["--northbound"] if northbound else []
    subprocess.run(args, check=True)


def crop(folder, *args):
    result = subprocess.run([CROP, "--quiet", *args], cwd=folder, capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(result.stderr)


class Complaints(logging.Handler):
    """Everything pygac logs at warning level or above."""

    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def read_with_pygac(path):
    """Counts, times and every complaint pygac makes while reading."""
    complaints = Complaints()
    logging.getLogger().addHandler(complaints)
    try:
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            reader = LACKLMReader()
            reader.read(path)
            times = reader.get_times()
            counts = reader.get_counts()
    finally:
        logging.getLogger().removeHandler(complaints)
    return counts, times, [str(w.message) for w in caught] + complaints.messages


def read_with_gdal(path):
    dataset = gdal.Open(path)
    bands = np.stack([dataset.GetRasterBand(n).ReadAsArray() for n in range(1, 6)])
    return bands, dataset.GetMetadata()


class Pygac(unittest.TestCase):
    """A crop starting well over six minutes into the pass, where a header start that disagrees
    with the scan-line numbers would show."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.source = os.path.join(cls.folder.name, "pass.hrp")
        make_pass(cls.source, 3000)
        cls.counts, cls.times, complaints = read_with_pygac(cls.source)
        assert not complaints, complaints

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def check_lines(self, path, start, end):
        counts, times, complaints = read_with_pygac(path)
        np.testing.assert_array_equal(counts, self.counts[start - 1:end - 1])
        np.testing.assert_array_equal(times, self.times[start - 1:end - 1])
        return complaints

    def test_a_crop_holds_exactly_the_chosen_lines(self):
        crop(self.folder.name, "--start", "2501", "--end", "2901", "pass.hrp")
        self.check_lines(os.path.join(self.folder.name, "pass-2501-2901-crop.hrp"), 2501, 2901)

    def test_an_updated_header_reads_without_complaint(self):
        os.mkdir(os.path.join(self.folder.name, "updated"))
        crop(self.folder.name, "--start", "2501", "--end", "2901", "--update-header",
             "--output-dir", "updated", "pass.hrp")
        complaints = self.check_lines(
            os.path.join(self.folder.name, "updated", "pass-2501-2901-crop.hrp"), 2501, 2901)
        self.assertEqual(complaints, [])


class Gdal(unittest.TestCase):
    """GDAL reads level-1b files correctly when they carry the archive header (Debian 12's 3.6
    misreads those without it), so pixels are compared through archive-headed files."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.source = os.path.join(cls.folder.name, "pass.hrp")
        make_pass(cls.source, 600, archive_header=True)
        cls.bands, _ = read_with_gdal(cls.source)
        _, cls.times, _ = read_with_pygac(cls.source)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def path(self, *names):
        return os.path.join(self.folder.name, *names)

    def check_lines(self, path, start, end):
        bands, metadata = read_with_gdal(path)
        np.testing.assert_array_equal(bands, self.bands[:, start - 1:end - 1])
        return metadata

    def test_an_archive_headed_crop_holds_exactly_the_chosen_lines(self):
        crop(self.folder.name, "--start", "101", "--end", "401", "pass.hrp")
        metadata = self.check_lines(self.path("pass-101-401-crop.hrp"), 101, 401)
        # Line 101 is 100/6 s after 12:00:00, line 400 399/6 s.
        self.assertEqual(metadata["START"], "year: 2012, day: 176, millisecond: 43216667")
        self.assertEqual(metadata["STOP"], "year: 2012, day: 176, millisecond: 43266500")

    def test_an_updated_header_names_the_kept_lines(self):
        os.mkdir(self.path("updated"))
        crop(self.folder.name, "--start", "361", "--end", "601", "--update-header",
             "--output-dir", "updated", "pass.hrp")
        metadata = self.check_lines(self.path("updated", "pass-361-601-crop.hrp"), 361, 601)
        self.assertEqual(metadata["DATASET_NAME"], "NSS.HRPT.NP.D12176.S1201.E1201.B1234567.GC")

    def test_a_crop_without_archive_header_has_the_same_records(self):
        make_pass(self.path("bare.hrp"), 600)
        crop(self.folder.name, "--start", "5", "--end", "25", "bare.hrp")
        with open(self.source, "rb") as source, open(self.path("bare-5-25-crop.hrp"), "rb") as bare:
            archive_header = source.read(ARCHIVE_HEADER)
            headed = archive_header + bare.read()
        with open(self.path("headed.hrp"), "wb") as out:
            out.write(headed)
        self.check_lines(self.path("headed.hrp"), 5, 25)


class QuickLookPng(unittest.TestCase):
    """The grey levels of orbanex-crop --quicklook rise and fall with GDAL's values for the same
    pixels: the PNG takes every fourth pixel and line at width 512, stretched."""

    def test_grey_levels_follow_gdal(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "pass.hrp")
            make_pass(source, 400, archive_header=True)
            crop(folder, "--quicklook", "look.png", "--channel", "4", "pass.hrp")
            png = gdal.Open(os.path.join(folder, "look.png"))
            grey = png.GetRasterBand(1).ReadAsArray().astype(int)
            bands, _ = read_with_gdal(source)
        self.assertEqual(grey.shape, (100, 512))
        values = bands[3][::4, ::4].astype(int)
        order = np.lexsort((grey.ravel(), values.ravel()))
        self.assertTrue(np.all(np.diff(grey.ravel()[order]) >= 0))
        self.assertEqual((grey.min(), grey.max()), (0, 255))

    def test_pngcheck_finds_every_chunk_valid(self):
        """The picture's text chunk, keyword, NUL and text, and every other chunk pass pngcheck."""
        with tempfile.TemporaryDirectory() as folder:
            make_pass(os.path.join(folder, "pass.hrp"), 400, archive_header=True)
            crop(folder, "--quicklook", "look.png", "--channel", "rgb", "pass.hrp")
            checked = subprocess.run(["pngcheck", "-t", os.path.join(folder, "look.png")],
                                     capture_output=True, text=True, check=False)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertIn("Software:\n    orbanex-crop quick look\n", checked.stdout)

    def test_north_up_is_turned_as_gdal_shows_a_northbound_pass(self):
        """GDAL shows a northbound pass north up: lines and pixels reversed. --north-up turns the
        picture likewise, so that its row r shows the line GDAL shows in row 3 + 4r."""
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "pass.hrp")
            make_pass(source, 400, archive_header=True, northbound=True)
            pictures = {}
            for name, args in (("up", ["--north-up"]), ("down", [])):
                crop(folder, "--quicklook", name + ".png", "--channel", "4", *args, "pass.hrp")
                png = gdal.Open(os.path.join(folder, name + ".png"))
                pictures[name] = png.GetRasterBand(1).ReadAsArray().astype(int)
            bands, _ = read_with_gdal(source)
        values = bands[3][3::4, 3::4].astype(int)
        self.assertEqual(values.shape, pictures["up"].shape)
        for name, follows in (("up", True), ("down", False)):
            grey = pictures[name]
            order = np.lexsort((grey.ravel(), values.ravel()))
            self.assertEqual(bool(np.all(np.diff(grey.ravel()[order]) >= 0)), follows, name)
            correlation = np.corrcoef(grey.ravel(), values.ravel())[0, 1]
            self.assertTrue(correlation > 0.95 if follows else correlation < 0.9, (name, correlation))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
