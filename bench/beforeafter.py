"""--info with places, by one orbanex-crop against another built before a change: both whole
processes on the same files, warm, in pairs whose first run alternates, with a home and config
folder of their own. Prints each row's medians and the median of the pairs' ratios, AFTER over
BEFORE, with their quartiles and range.

    bench/beforeafter.py BEFORE AFTER SYNTHETIC_PASS WORK_FOLDER [PAIRS]
"""
import os
import statistics
import subprocess
import sys
import time

BEFORE, AFTER, SYNTHETIC_PASS, WORK = sys.argv[1:5]
PAIRS = int(sys.argv[5]) if len(sys.argv) > 5 else 21
# NOAA-16 on 2012-06-24, as pygac's gap-filled element sets have it: the tie points are where its
# AVHRR looked.
TLE = ["1 26536U 00055A   12176.47375312  .00000028  00000-0  39669-4 0  7930",
       "2 26536  99.0934 218.7091 0011338  66.1615 294.0757 14.12751101606062"]
PASSES = {
    "p15.l1b": ["5400", "--noisy", "5"],
    "noisy15.l1b": ["5400", "--noisy", "60", "--unflagged-noise", "150"],
    "big.l1b": ["67650", "--noisy", "5"],
}
REGION = "40,-60,50,-30"
ROWS = {
    "--info, 15 min": ["--info", "p15.l1b"],
    "--info, 15 min, noise unflagged": ["--info", "noisy15.l1b"],
    "--info --region, 15 min": ["--info", "--region", REGION, "p15.l1b"],
    "--info, 1 GiB": ["--info", "big.l1b"],
    "--info --region, 1 GiB": ["--info", "--region", REGION, "big.l1b"],
}

home = os.path.join(WORK, "home")
os.makedirs(os.path.join(home, ".config"), exist_ok=True)
environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
for name, made in PASSES.items():
    if not os.path.exists(os.path.join(WORK, name)):
        subprocess.run([SYNTHETIC_PASS, os.path.join(WORK, name), made[0], "--places", *made[1:],
                        "--orbit", *TLE, "--start-ms", "1340539200000"], check=True)


def seconds(binary, arguments):
    start = time.perf_counter()
    subprocess.run([binary, *arguments], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=environment, cwd=WORK, check=True)
    return time.perf_counter() - start


for row, arguments in ROWS.items():
    seconds(BEFORE, arguments)
    seconds(AFTER, arguments)
    before, after, ratios = [], [], []
    for pair in range(PAIRS):
        if pair % 2:
            b = seconds(AFTER, arguments)
            a = seconds(BEFORE, arguments)
        else:
            a = seconds(BEFORE, arguments)
            b = seconds(AFTER, arguments)
        before.append(a)
        after.append(b)
        ratios.append(b / a)
    ratios.sort()
    quarter = len(ratios) // 4
    print(f"| {row:34} | {statistics.median(after) * 1000:6.1f} | "
          f"{statistics.median(before) * 1000:6.1f} | {statistics.median(ratios):.2f} "
          f"({ratios[quarter]:.2f}-{ratios[-1 - quarter]:.2f}; {ratios[0]:.2f}-{ratios[-1]:.2f}) |")
