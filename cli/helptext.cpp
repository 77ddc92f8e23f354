#include "helptext.h"

namespace orbanex {

// Written to be read at 80 columns, as a terminal shows it; each option once, with the values it
// takes named, and the rules of which go together stated once at the end.
const char* const kHelpText =
    R"(Usage: orbanex-crop [OPTION]... FILE...
Crops AVHRR pass files to a range of scan lines: writes the header and lines
START to END - 1, byte for byte, as STEM-START-END-crop.EXT beside each FILE.
With --info, --quicklook or --footprint it describes, draws or outlines them.

The range (by default every line):
  --start LINE          the first line to keep (default 1)
  --end LINE            the line the range ends before: the line count + 1
                        keeps the last line
  --from TIME           the start as a time from the start of the pass:
                        SECONDS, M:SS or H:MM:SS, with up to three decimals;
                        -TIME counts back from the end (--from -5:00)
  --to TIME             the end as such a time; past the pass's end, its end
  --from-utc UTC        the first line at or after a UTC time: HH:MM,
                        HH:MM:SS[.sss] or YYYY-MM-DDTHH:MM[:SS[.sss]]Z
  --to-utc UTC          the last line at or before a UTC time
  --region BOX|FILE     the lines whose scans cross a region: BOX is
                        SOUTH,WEST,NORTH,EAST in DEGREES (WEST > EAST crosses
                        the date line), FILE a GeoJSON file of polygons; a
                        pass it misses is reported, and is no failure
  --margin SECONDS      with --region: lines of that many seconds more on
                        either side (default 0)
  --clean               only the range's clean part: the signal between a
                        station's noise before the rise and after the set

The crop:
  --output-dir DIR      write the crops in DIR, not beside each FILE
  --no-clobber          skip a FILE whose crop exists already
  --update-header       make a level-1b crop describe itself: its header's
                        counts and times, data set names and scan-line numbers
                        (by default the header is kept byte for byte)
  -q, --quiet           report only errors

Instead of a crop:
  --info                show what each FILE holds: kind, record size, lines,
                        duration, spacecraft, UTC start and end, layout, time
                        gaps, lines flagged "do not use", the clean part and
                        the track
  --json                with --info: one JSON object a line, one for each
                        FILE, those that failed with their error
  --quicklook PNG|DIR   draw the pass as a PNG picture (- for the standard
                        output), a range given marked on it; given a folder
                        (one that exists, or DIR/), a picture for each FILE,
                        DIR/NAME.png. Only an earlier picture orbanex-crop
                        drew is replaced, never the pass or another file
  --channel N           with --quicklook: channel 1 to 5 (default 4, thermal
                        infrared), or rgb: channels 1, 2 and 4 as colour
  --width PIXELS        with --quicklook: 1 to 4096 across (default 512), the
                        lines scaled alike
  --north-up            with --quicklook: turn a northbound pass north up
  --coastlines          with --quicklook: draw the coasts and a grid of
                        latitude and longitude every 10 degrees over it
  --footprint GEOJSON   write the pass's outline as GeoJSON (- for the
                        standard output): its swath's edges and its first and
                        last lines, cut at the date line. Only an earlier
                        outline orbanex-crop wrote is replaced

Places for passes whose records carry none (HRPT frames):
  --tle FILE            place them from their spacecraft's orbit, by the
                        element set in FILE (two-line element sets, such as
                        weather.txt) nearest the pass, at most 7 days away
  --clock-offset SPACECRAFT=MS
                        with --tle: milliseconds added to that spacecraft's
                        line times (NOAA-19=-40); may be repeated
  --attitude SPACECRAFT=ROLL,PITCH,YAW
                        with --tle: how its instrument is turned, in DEGREES
                        (positive: looking right, looking back, turned
                        anticlockwise seen from above); may be repeated

  -h, --help            show this help
  --version             show the version and the licence

Rules: give one start (--start, --from or --from-utc) and one end (--end, --to
or --to-utc) at most; --region takes the place of both. --info, --quicklook and
--footprint crop nothing, and take no crop's options; --footprint takes no
range. Places come from the earth location of level-1b records, or from the
orbit --tle gives.

Lines are numbered from 1, six to the second; a file of N lines is kept whole
by default (lines 1 to N, named STEM-1-(N+1)-crop.EXT). The layout is read from
the content: a CLASS archive header, several header records or HRPT frames
without a header record are kept as they are, and only whole lines are copied.
UTC times come from the records (level 1b) or from the frames' time code, whose
year is taken from a date in the file name or else from the file's date. A
FILE that is this program's crop of another FILE of the run is skipped.

Exit status: 0 when every FILE succeeded (or missed --region), 1 when any
failed, 2 for a mistake in the command line, 128 + the signal when one stopped
the run (130 for Ctrl-C); nothing half written is left behind.
)";

} // namespace orbanex
