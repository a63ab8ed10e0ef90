#!/usr/bin/env python3
"""The test runs' shards: which tests of a test program share a process, and what a run did.

ctest runs shards, not single tests: a process starts once for a group of small test suites,
for one suite, or for a part of a long suite (GoogleTest's own sharding), so that a run of
some 2,500 tests starts a few hundred processes instead of one for each test. Every test
still writes its own result, which the report reads.

  test_shards.py plan <config.json>
      Writes the ctest file of one test program's shards (the config names it), when the
      program, the kept timings or this script are newer than it. ctest includes the file
      at every run (tests/CMakeLists.txt).
  test_shards.py report <build folder>...
      After a run: the slowest tests of each folder's run, every failed test by name, and
      the closing count of all of them ("Tests: N passed, N failed").
  test_shards.py keep <build folder> <timings file>
      Keeps the timing of every test of the folder's last run, from which the next plan
      sizes its shards.
"""

import json
import os
import re
import subprocess
import sys

# What one shard is planned to take, in seconds of the kept timings: long enough that a
# process's start is a small part of it, short enough that the last shards of a parallel
# run do not leave the other cores idle.
SHARD_SECONDS = 20.0
# A test without a kept timing (a new one) is planned at this.
UNKNOWN_SECONDS = 1.0


def read_costs(path):
    costs = {}
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                name, _, seconds = line.rpartition(" ")
                try:
                    costs[name] = float(seconds)
                except ValueError:
                    pass
    except OSError:
        pass
    return costs


def list_tests(config):
    """The program's tests in their order, as (suite, name) pairs; disabled ones left out."""
    command = config["launcher"] + [config["program"], "--gtest_list_tests"]
    result = subprocess.run(command, cwd=config["workdir"], capture_output=True, text=True,
                            errors="replace", timeout=300)
    if result.returncode != 0:
        raise RuntimeError("%s --gtest_list_tests exited with %d:\n%s%s" % (
            config["program"], result.returncode, result.stdout, result.stderr))
    tests = []
    suite = None
    for line in result.stdout.splitlines():
        text = line.split("  #", 1)[0].rstrip()
        if not text.strip():
            continue
        if not line.startswith(" "):
            suite = text[:-1] if text.endswith(".") else text
        elif suite is not None:
            name = text.strip()
            if suite.startswith("DISABLED_") or name.startswith("DISABLED_"):
                continue
            tests.append((suite, name))
    return tests


def plan_shards(tests, costs, alone):
    """Shards as (label, test filters, tests left out, shard count, shard index) in the
    program's test order. "alone" names suites whose every test, and single tests
    ("Suite.Test"), that run in a process of their own."""
    suites = []
    for suite, name in tests:
        if not suites or suites[-1][0] != suite:
            suites.append([suite, [], 0.0])
        seconds = costs.get(suite + "." + name, UNKNOWN_SECONDS)
        suites[-1][1].append(name)
        suites[-1][2] += seconds
    shards = []
    group = []
    group_left_out = []
    group_seconds = 0.0

    def close_group():
        nonlocal group, group_left_out, group_seconds
        if group:
            label = group[0] if len(group) == 1 else "%s+%d" % (group[0], len(group) - 1)
            shards.append((label, [suite + ".*" for suite in group], list(group_left_out), 1, 0))
        group = []
        group_left_out = []
        group_seconds = 0.0

    for suite, names, seconds in suites:
        if suite in alone:
            close_group()
            for name in names:
                shards.append(("%s.%s" % (suite, name), [suite + "." + name], [], 1, 0))
            continue
        # Single tests that need a fresh process leave the rest of their suite to the plan.
        single = [name for name in names if suite + "." + name in alone]
        for name in single:
            shards.append(("%s.%s" % (suite, name), [suite + "." + name], [], 1, 0))
            seconds -= costs.get(suite + "." + name, UNKNOWN_SECONDS)
        left_out = [suite + "." + name for name in single]
        rest = len(names) - len(single)
        if rest == 0:
            continue
        if seconds > SHARD_SECONDS:
            close_group()
            count = min(rest, int(seconds // SHARD_SECONDS) + 1)
            for index in range(count):
                label = suite if count == 1 else "%s#%dof%d" % (suite, index + 1, count)
                shards.append((label, [suite + ".*"], left_out, count, index))
        else:
            if group_seconds + seconds > SHARD_SECONDS:
                close_group()
            group.append(suite)
            group_left_out += left_out
            group_seconds += seconds
    close_group()
    return shards


def cmake_bracket(text):
    return "[==[" + text + "]==]"


def write_plan(config, shards):
    area = config["area"]
    json_dir = config["json_dir"]
    lines = ["# Written by scripts/test_shards.py from %s; do not edit." % os.path.basename(config["program"])]
    for label, filters, left_out, count, index in shards:
        name = "%s/%s" % (area, label)
        safe = re.sub(r"[^A-Za-z0-9_.+-]", "_", name)
        command = config["launcher"] + [
            config["program"],
            "--gtest_filter=" + ":".join(filters) + ("-" + ":".join(left_out) if left_out else ""),
            "--gtest_output=json:%s/%s.json" % (json_dir, safe),
        ]
        environment = list(config["environment"])
        if count > 1:
            environment += ["GTEST_TOTAL_SHARDS=%d" % count, "GTEST_SHARD_INDEX=%d" % index]
        lines.append("add_test(%s %s)" % (cmake_bracket(name), " ".join(cmake_bracket(a) for a in command)))
        lines.append("set_tests_properties(%s PROPERTIES WORKING_DIRECTORY %s TIMEOUT %d ENVIRONMENT %s)" % (
            cmake_bracket(name), cmake_bracket(config["workdir"]), config["timeout"],
            cmake_bracket(";".join(environment))))
    text = "\n".join(lines) + "\n"
    tmp = config["plan"] + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, config["plan"])


def command_plan(config_path):
    with open(config_path, encoding="utf-8") as f:
        config = json.load(f)
    plan = config["plan"]
    program = config["program"]
    if not os.path.exists(program):
        with open(plan, "w", encoding="utf-8") as f:
            f.write("add_test(%s %s)\n" % (cmake_bracket(config["area"] + "/NOT_BUILT"),
                                           cmake_bracket(program)))
        return 0
    inputs = [program, config_path, os.path.abspath(__file__), config["costs"]]
    if os.path.exists(plan):
        newest = max(os.path.getmtime(p) for p in inputs if os.path.exists(p))
        if os.path.getmtime(plan) >= newest:
            return 0
    tests = list_tests(config)
    costs = read_costs(config["costs"])
    alone = set(config.get("alone", []))
    shards = plan_shards(tests, costs, alone)
    write_plan(config, shards)
    return 0


def read_results(build_dir):
    """Every test of the folder's last run: (name, seconds, failed, message), and the shards
    that wrote no result (a crash or a time-out)."""
    results = []
    json_dir = os.path.join(build_dir, "Testing", "gtest")
    if not os.path.isdir(json_dir):
        return results
    for entry in sorted(os.listdir(json_dir)):
        if not entry.endswith(".json"):
            continue
        try:
            with open(os.path.join(json_dir, entry), encoding="utf-8", errors="replace") as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for suite in data.get("testsuites", []):
            for test in suite.get("testsuite", []):
                if test.get("status") != "RUN":
                    continue
                seconds = float(str(test.get("time", "0s")).rstrip("s") or 0)
                failures = test.get("failures", [])
                skipped = test.get("result") == "SKIPPED"
                message = failures[0].get("failure", "") if failures else ""
                results.append(("%s.%s" % (suite.get("name"), test.get("name")), seconds,
                                bool(failures), skipped, message))
    return results


def failed_shards(build_dir):
    """ctest's own list of the shards that failed in the folder's last run."""
    path = os.path.join(build_dir, "Testing", "Temporary", "LastTestsFailed.log")
    names = []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.strip()
                if ":" in line:
                    names.append(line.split(":", 1)[1])
    except OSError:
        pass
    return names


def command_report(build_dirs):
    passed = failed = skipped = 0
    for build_dir in build_dirs:
        results = read_results(build_dir)
        if not results:
            continue
        name = os.path.basename(os.path.normpath(build_dir))
        print("-- The 25 slowest tests of %s" % name)
        for test, seconds, _, _, _ in sorted(results, key=lambda r: -r[1])[:25]:
            print("%8.1f s  %s" % (seconds, test))
        failures = [r for r in results if r[2]]
        for test, _, _, _, message in failures:
            print("FAILED %s" % test)
            for line in message.strip().splitlines()[:6]:
                print("    %s" % line)
        # A shard that failed without a failed test in its results crashed or ran out of
        # time: its tests after the last one that finished never reported.
        named = {r[0].split(".", 1)[0] for r in failures}
        lost = 0
        for shard in failed_shards(build_dir):
            label = shard.split("/", 1)[-1]
            suite = re.split(r"[#+]", label, 1)[0].split(".", 1)[0]
            if suite not in named:
                print("FAILED %s: the shard ended without a result (a crash or a time-out: see its output above)" % shard)
                lost += 1
        count_passed = sum(1 for r in results if not r[2] and not r[3])
        count_skipped = sum(1 for r in results if r[3])
        print("%s: %d passed, %d failed, %d skipped" % (name, count_passed, len(failures) + lost, count_skipped))
        passed += count_passed
        failed += len(failures) + lost
        skipped += count_skipped
    print()
    print("Tests: %d passed, %d failed" % (passed, failed))
    return 0


def command_keep(build_dir, costs_path):
    results = read_results(build_dir)
    if not results:
        print("no results in %s" % build_dir)
        return 0
    costs = read_costs(costs_path)
    for test, seconds, _, _, _ in results:
        costs[test] = seconds
    lines = ["# The time each test took in its last run (scripts/test_shards.py keep)."]
    lines += ["%s %.3f" % (test, costs[test]) for test in sorted(costs)]
    with open(costs_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("kept %d timings of %s" % (len(costs), build_dir))
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "plan":
        return command_plan(argv[2])
    if len(argv) >= 3 and argv[1] == "report":
        return command_report(argv[2:])
    if len(argv) == 4 and argv[1] == "keep":
        return command_keep(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
