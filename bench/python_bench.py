"""The graticule Python package against pyproj's Transformer.transform in one
process: a million geodetic points to UTM and to Lambert Conformal Conic on
WGS 84, the same points for both, the best of several runs each.

    PYTHONPATH=build-release/python /usr/bin/python3 bench/python_bench.py
    ... bench/python_bench.py --points 4000000 --runs 7 --threads 1 2 4 8

Prints, per conversion and contender, the best time (the contenders take
turns within each run), the nanoseconds per point and pyproj's time over the
contender's; the largest difference from pyproj's coordinates is printed as
a check that both did the same work.
"""

import argparse
import time

import numpy as np
import pyproj

import graticule

# The points lie in one UTM zone (18N) and in the Lambert projection's
# area, so that pyproj's one-zone projection is the same conversion.
CONVERSIONS = [
    ("geodetic -> UTM", "utm", "+proj=utm +zone=18 +datum=WGS84", (0.0, 84.0), (-78.0, -72.0)),
    ("geodetic -> Lambert", graticule.System("lcc", origin_latitude=23, central_meridian=-96,
                                             std_parallel_1=33, std_parallel_2=45),
     "+proj=lcc +lat_0=23 +lon_0=-96 +lat_1=33 +lat_2=45 +datum=WGS84",
     (20.0, 55.0), (-130.0, -62.0)),
]


def best_times(contenders, runs):
    """The best time of each contender over the runs, the contenders taking
    turns within each run so that all see the same machine; and each one's
    last result."""
    times = [[] for _ in contenders]
    results = [None] * len(contenders)
    for _ in range(runs):
        for slot, function in enumerate(contenders):
            start = time.perf_counter()
            results[slot] = function()
            times[slot].append(time.perf_counter() - start)
    return [min(t) for t in times], results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--points", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--threads", type=int, nargs="+", default=[1, 2, 4, 8])
    options = parser.parse_args()

    rng = np.random.default_rng(1)
    print(f"{options.points} points, best of {options.runs} runs; graticule "
          f"{graticule.__version__}, pyproj {pyproj.__version__} (PROJ {pyproj.proj_version_str})")
    print(f"{'conversion':<22}{'contender':<26}{'seconds':>9}{'ns/point':>10}"
          f"{'pyproj / it':>13}{'max diff m':>12}")
    for name, target, definition, latitudes, longitudes in CONVERSIONS:
        lat = rng.uniform(*latitudes, options.points)
        lon = rng.uniform(*longitudes, options.points)
        peer = pyproj.Transformer.from_crs("+proj=longlat +datum=WGS84", definition,
                                           always_xy=True)
        transformer = graticule.Transformer("geodetic", target)
        contenders = [lambda: peer.transform(lon, lat)]
        contenders += [lambda threads=threads: transformer.transform(lat, lon, threads=threads)
                       for threads in options.threads]
        times, results = best_times(contenders, options.runs)
        expected = results[0]
        peer_seconds = times[0]
        rows = [("pyproj", peer_seconds, 0.0)]
        for threads, seconds, got in zip(options.threads, times[1:], results[1:]):
            difference = max(np.abs(got[0] - expected[0]).max(),
                             np.abs(got[1] - expected[1]).max())
            rows.append((f"graticule threads={threads}", seconds, difference))
        for contender, seconds, difference in rows:
            print(f"{name:<22}{contender:<26}{seconds:>9.3f}"
                  f"{seconds / options.points * 1e9:>10.0f}{peer_seconds / seconds:>13.2f}"
                  f"{difference:>12.1e}")


if __name__ == "__main__":
    main()
