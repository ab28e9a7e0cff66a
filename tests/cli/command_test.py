"""The octaro-levels command as a script or a trader runs it, and as a hostile user would."""
import concurrent.futures
import csv
import io
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import levels_model as model  # noqa: E402
import pivots_model  # noqa: E402

PROGRAM = sys.argv.pop(1)
# The system the program was built for; the reasons it gives for a failure
# are that system's own.
WINDOWS = os.environ.get("OCTARO_TARGET_SYSTEM") == "Windows"
REASON = {"directory": "Permission denied" if WINDOWS else "Is a directory",
          "closed pipe": "Invalid argument" if WINDOWS else "Broken pipe"}
ROW = b"12,10,10,bull,0\n"
ROW_OUT = b"2,10,11,11,11,11,11,11,12,12,12,13,13,14,14\n"


def run(*args, stdin=b"", **kwargs):
    if isinstance(stdin, str):
        stdin = stdin.encode()
    options = {"stdin": subprocess.DEVNULL} if stdin is None else {"input": stdin}
    options.update(kwargs)
    return subprocess.run([PROGRAM, *args], capture_output="stdout" not in kwargs, check=False, timeout=60,
                          **options)


def read_line(stream, timeout=30):
    """The next line, or None when none comes within the timeout."""
    lines = []
    reader = threading.Thread(target=lambda: lines.append(stream.readline()), daemon=True)
    reader.start()
    reader.join(timeout)
    return lines[0] if lines else None


def finish(program):
    program.kill()
    program.wait()
    for stream in (program.stdin, program.stdout, program.stderr):
        if stream is not None:
            stream.close()


def german_locales():
    """A folder for LOCPATH that holds de_DE.UTF-8, compiled for the test; None where it cannot be made."""
    folder = tempfile.mkdtemp()
    made = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(folder, "de_DE.UTF-8")],
                          capture_output=True, check=False) if not WINDOWS else None
    return folder if made is not None and made.returncode == 0 else None


class Command(unittest.TestCase):
    def test_table_shows_the_captions_and_texts(self):
        result = run("--high", "120", "--low", "100", "--start", "120", "--bear", "--decimals", "2", "--separator", ".")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.decode().splitlines()
        self.assertEqual(len(lines), 15)
        self.assertEqual(lines[0].split(), ["Range:", "20.00"])
        self.assertEqual(lines[1], "1/8 (12.5%):  117.50")
        self.assertEqual(lines[-1], "200%:         80.00")

    def test_default_start_follows_the_direction(self):
        def level_1_1(*extra):
            result = run("--high", "120", "--low", "100", "--format", "csv", "--separator", ".", *extra)
            return next(csv.reader(io.StringIO(result.stdout.decode().splitlines()[1])))[10]
        self.assertEqual(level_1_1(), "120")
        self.assertEqual(level_1_1("--bear"), "100")
        self.assertEqual(level_1_1("--start", ""), "20")
        self.assertEqual(level_1_1("--start=", "--bear"), "20")

    def test_json_for_scripts(self):
        result = run("--high", "12", "--low", "10", "--format", "json", "--decimals", "2", "--separator", ",")
        data = json.loads(result.stdout)
        self.assertEqual(data["range"], "2,00")
        self.assertEqual(data["set"], "Standard")
        self.assertEqual(data["arithmetic"], "classic")
        self.assertEqual(data["levels"][0], {"caption": "1/8 (12.5%)", "ratio": "0,125", "text": "10,25"})
        self.assertEqual(data["levels"][2]["ratio"], "0,33333")
        self.assertEqual(len(data["levels"]), 14)

    def test_any_precision_or_a_tick(self):
        def csv_row(*args):
            result = run("--format", "csv", *args) if "--separator" in args else run("--format", "csv",
                                                                                      "--separator", ".", *args)
            self.assertEqual(result.returncode, 0, result.stderr)
            return next(csv.reader(io.StringIO(result.stdout.decode().splitlines()[1])))
        # 1.0720 + 0.125 x 0.013 = 1.073625 exactly: 1.07363 in the decimal arithmetic; the classic one cuts the
        # Price nearest it, just below.
        forex = csv_row("--high", "1.0850", "--low", "1.0720", "--decimals", "5")
        self.assertEqual(forex[:3], ["0.01300", "1.07363", "1.07525"])
        classic = csv_row("--high", "1.0850", "--low", "1.0720", "--decimals", "5", "--arithmetic", "classic")
        self.assertEqual(classic[:3], ["0.01300", "1.07362", "1.07525"])
        future = csv_row("--high", "21450.25", "--low", "21210.75", "--tick", "0.25")
        self.assertEqual(future[:3], ["239.50", "21240.75", "21270.75"])  # 21270.625, half way, goes up
        self.assertEqual(csv_row("--high", "12,5", "--low", "10", "--separator", ",", "--tick", "0,5")[0], "2,5")

    def test_level_sets(self):
        """Each built-in set on a forex and a futures range, as the exact models have them (the retracements back
        from the end of the move), in both arithmetics."""
        sets = {"Fibonacci retracements": (["0", "0.236", "0.382", "0.5", "0.618", "0.786", "1"], True),
                "Fibonacci extensions": (["1.272", "1.414", "1.618", "2", "2.618", "3.618", "4.236"], False),
                "Standard": (model.STANDARD_RATIOS, False)}
        ranges = [("1.08512", "1.07198", ["--decimals", "5"], 5, None),
                  ("5321.75", "5288.25", ["--tick", "0.25"], 0, model.tick("0.25"))]
        for name, (ratios, from_end) in sets.items():
            exact = model.DECIMAL_STANDARD_RATIOS if name == "Standard" else ratios
            for high, low, precision, decimals, step in ranges:
                for bear in (False, True):
                    with self.subTest(name=name, high=high, bear=bear):
                        args = ["--high", high, "--low", low, "--levels", name, "--separator", ".", *precision]
                        args += ["--bear"] if bear else []
                        start = high if bear else low
                        for arithmetic, want in [
                                ([], model.calculate_decimal(high, low, start, bear, decimals, step, exact, from_end)),
                                (["--arithmetic", "classic"],
                                 model.calculate(high, low, start, bear, decimals, step, ratios, from_end))]:
                            result = run(*args, *arithmetic, "--format", "csv")
                            self.assertEqual(result.returncode, 0, result.stderr)
                            self.assertEqual(list(csv.reader(io.StringIO(result.stdout.decode())))[1], want)
        # After a rally, a 61.8 % retracement lies 61.8 % of the range below the high.
        retracements = run("--high", "1,08512", "--low", "1,07198", "--levels", "Fibonacci retracements",
                           "--decimals", "5", "--separator", ",")
        self.assertEqual(retracements.stdout.decode().splitlines(),
                         ["Range:        0,01314", "0%:           1,08512", "23,6%:        1,08202",
                          "38,2%:        1,08010", "50%:          1,07855", "61,8%:        1,07700",
                          "78,6%:        1,07479", "100%:         1,07198"])
        es = run("--high", "5123.75", "--low", "5087.25", "--tick", "0.25", "--levels", "Fibonacci retracements",
                 "--format", "csv", "--separator", ".")
        self.assertEqual(es.stdout.decode().splitlines()[1], "36.50,5123.75,5115.25,5109.75,5105.50,5101.25,5095.00,"
                                                             "5087.25")
        data = json.loads(run("--high", "120", "--low", "100", "--ratio", "0.618", "--ratio=-0.5", "--ratio", "1E-3",
                              "--format", "json", "--separator", ".").stdout)
        self.assertEqual(data, {"range": "20", "set": "", "arithmetic": "decimal", "levels": [
            {"caption": "61.8%", "ratio": "0.618", "text": "112"},
            {"caption": "-50%", "ratio": "-0.5", "text": "90"},
            {"caption": "0.1%", "ratio": "1E-3", "text": "100"}]})
        # --from end measures a set given on the spot back from the end of the move, whatever the start price.
        for bear, want in [(False, ["20", "108", "110"]), (True, ["20", "112", "110"])]:
            with self.subTest(bear=bear):
                result = run("--high", "120", "--low", "100", "--start", "50", "--ratio", "0.6", "--ratio", "0.5",
                             "--from", "end", "--format", "csv", "--separator", ".", *(["--bear"] if bear else []))
                self.assertEqual(list(csv.reader(io.StringIO(result.stdout.decode())))[1], want)

    def test_arithmetic_each_choice_gets(self):
        """Classic for the fourteen levels as whole numbers or with two decimals, decimal for everything else, and
        --arithmetic over both: USD/JPY's 50 % level is 151.0795 exactly."""
        usd_jpy = ["--high", "151.842", "--low", "150.317", "--separator", ".", "--format", "json"]
        cases = [
            ([], "classic"),
            (["--decimals", "2"], "classic"),
            (["--decimals", "3"], "decimal"),
            (["--decimals", "3", "--arithmetic", "classic"], "classic"),
            (["--decimals", "2", "--arithmetic", "decimal"], "decimal"),
            (["--tick", "0.001"], "decimal"),
            (["--levels", "Standard"], "classic"),
            (["--levels", "Fibonacci extensions"], "decimal"),
            (["--ratio", "0.5"], "decimal"),
        ]
        for args, arithmetic in cases:
            with self.subTest(args=args):
                result = run(*usd_jpy, *args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(json.loads(result.stdout)["arithmetic"], arithmetic)
        midpoint = {arithmetic: json.loads(run(*usd_jpy, "--decimals", "3", "--arithmetic", arithmetic).stdout)
                    ["levels"][4]["text"] for arithmetic in ("decimal", "classic")}
        self.assertEqual(midpoint, {"decimal": "151.080", "classic": "151.079"})
        thirds = json.loads(run(*usd_jpy, "--decimals", "3").stdout)["levels"][2]
        self.assertEqual((thirds["ratio"], thirds["text"]), ("1/3", "150.825"))
        for args, message in [(["--arithmetic", "exact"], "--arithmetic must be classic or decimal, not 'exact'"),
                              (["--from", "end"], "--from requires --ratio")]:
            with self.subTest(args=args):
                result = run(*usd_jpy, *args)
                self.assertEqual((result.returncode, result.stdout), (2, b""))
                self.assertEqual(result.stderr.decode(),
                                 f"octaro-levels: {message}\nRun with --help for more information.\n")

    def test_level_sets_in_a_batch_and_the_header(self):
        rows = b"12,10,10,bull,2\n12,10,12,bear,,0.25\nx,10,10,bull,2\n"
        result = run("--batch", "--ratio", "0.5", "--ratio", "-1", "--header", "--separator", ".", stdin=rows)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["Range,50%,-100%", "2.00,11.00,8.00", "2.00,11.00,14.00",
                          "error,EInvalidPriceText,'x' is not a valid floating point value"])
        standard = run("--batch", "--header", "--separator", ".", stdin=ROW)
        self.assertEqual(standard.stdout, b"Range,1/8 (12.5%),1/4 (25%),1/3 (33.3%),3/8 (37.5%),1/2 (50%),"
                                          b"5/8 (62.5%),2/3 (66.6%),3/4 (75%),7/8 (87.5%),1/1 (100%),125%,150%,175%,"
                                          b"200%\n" + ROW_OUT)
        self.assertEqual(run("--batch", "--separator", ".", stdin=ROW).stdout, ROW_OUT)
        single = run("--high", "12", "--low", "10", "--format", "csv", "--header", "--separator", ".")
        self.assertEqual(single.stdout, run("--high", "12", "--low", "10", "--format", "csv", "--separator", ".").stdout)

    def test_the_long_table(self):
        """--format long: a row per level with every column, its caption, ratio and level as JSON gives them, the
        instrument --instrument names, the time in ISO 8601 with the UTC offset; a batch's rows a level each, its
        error rows as every batch writes them; the one-row CSV as it always was."""
        time = r"\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}[+-]\d{2}:\d{2}"
        header = ["set", "caption", "ratio", "level", "instrument", "precision", "arithmetic", "high", "low", "start",
                  "direction", "time", "close", "open"]
        config = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, config)
        env = {**os.environ, "XDG_CONFIG_HOME": config, "APPDATA": "Z:" + config.replace("/", "\\")}
        cases = [
            (["--high", "1.08512", "--low", "1.07198", "--instrument", "EUR/USD"],
             ["Standard", "EUR/USD", "5 decimals", "decimal", "1.08512", "1.07198", "1.07198", "bull"]),
            (["--high", "5123.75", "--low", "5087.25", "--tick", "0.25", "--bear", "--levels",
              "Fibonacci retracements"],
             ["Fibonacci retracements", "", "tick 0.25", "decimal", "5123.75", "5087.25", "5123.75", "bear"]),
            (["--high", "120", "--low", "100", "--start", "", "--ratio", "0.5", "--ratio", "-0.272"],
             ["", "", "0 decimals", "decimal", "120", "100", "", "bull"]),
            (["--high", "12", "--low", "10", "--decimals", "2"],
             ["Standard", "", "2 decimals", "classic", "12", "10", "10", "bull"]),
        ]
        for args, origin in cases:
            with self.subTest(args=args):
                result = run(*args, "--format", "long", "--separator", ".", env=env)
                self.assertEqual(result.returncode, 0, result.stderr)
                rows = list(csv.reader(io.StringIO(result.stdout.decode())))
                self.assertEqual(rows[0], header)
                levels = json.loads(run(*args, "--format", "json", "--separator", ".", env=env).stdout)["levels"]
                self.assertEqual(len(rows), 1 + len(levels))
                for row, level in zip(rows[1:], levels):
                    self.assertEqual(row[:4], [origin[0], level["caption"], level["ratio"], level["text"]])
                    self.assertEqual(row[4:11], origin[1:])
                    self.assertRegex(row[11], "^" + time + "$")
                    self.assertEqual(row[12:], ["", ""])  # a session's, for pivot points
                # --header changes nothing: the header row is always there (the time may have moved on).
                headed = run(*args, "--format", "long", "--header", "--separator", ".", env=env)
                self.assertEqual([row[:11] for row in csv.reader(io.StringIO(headed.stdout.decode()))],
                                 [row[:11] for row in rows])
        # A comma for the separator: the fields that hold one quoted, as every CSV of the command has them.
        comma = run("--high", "12,5", "--low", "10", "--tick", "0,5", "--format", "long", "--separator", ",")
        self.assertRegex(comma.stdout.decode().splitlines()[1],
                         '^Standard,1/8 \\(12\\.5%\\),"0,125","10,5",,"tick 0,5",decimal,"12,5",10,10,bull,' + time + ",,$")

        rows = b"12,10,10,bull,0\n1,2,,bull,0\n12,10,,bear,,0.5\n"
        batch = run("--batch", "--format", "long", "--header", "--separator", ".", stdin=rows)
        self.assertEqual(batch.returncode, 1)
        lines = batch.stdout.decode().splitlines()
        self.assertEqual(len(lines), 1 + 14 + 1 + 14)
        self.assertEqual(lines[0], ",".join(header))
        plain = run("--batch", "--separator", ".", stdin=rows).stdout.decode().splitlines()
        self.assertEqual(lines[15], plain[1])  # the error row
        for line, text, start, direction, precision, arithmetic in (
                [(line, text, "10", "bull", "0 decimals", "classic") for line, text in zip(lines[1:15],
                                                                                           plain[0].split(",")[1:])]
                + [(line, text, "", "bear", "tick 0.5", "decimal") for line, text in zip(lines[16:],
                                                                                       plain[2].split(",")[1:])]):
            with self.subTest(line=line):
                self.assertRegex(line, f"^Standard,[^,]+,[^,]+,{re.escape(text)},,{precision},{arithmetic},12,10,"
                                       f"{start},{direction},{time},,$")
        self.assertEqual(run("--batch", "--format", "long", "--separator", ".", stdin=rows).stdout.decode()
                         .splitlines()[0].split(",")[:4], ["Standard", "1/8 (12.5%)", "0.125", "10"])

        refused = run("--batch", "--format", "csv", stdin=ROW)
        self.assertEqual((refused.returncode, refused.stdout, refused.stderr.decode()),
                         (2, b"", "octaro-levels: --batch writes CSV rows: the only --format it takes is long\n"
                                  "Run with --help for more information.\n"))

        # The one-row CSV, exactly as before.
        self.assertEqual(run("--high", "12", "--low", "10", "--format", "csv", "--separator", ".").stdout,
                         b"Range,1/8 (12.5%),1/4 (25%),1/3 (33.3%),3/8 (37.5%),1/2 (50%),5/8 (62.5%),2/3 (66.6%),"
                         b"3/4 (75%),7/8 (87.5%),1/1 (100%),125%,150%,175%,200%\n" + ROW_OUT)

    def test_level_set_usage_errors(self):
        names = "'Standard', 'Fibonacci retracements', 'Fibonacci extensions'"
        cases = [
            (["--levels", "Gann"], f"--levels: there is no level set named 'Gann'; there are {names}"),
            (["--levels", "Standard", "--ratio", "0.5"], "--levels excludes --ratio"),
            (["--ratio", "0,5"], "--ratio must be a number such as 0.618 or -0.5 (the decimal separator is \".\"), "
                                 "not '0,5'"),
            (["--ratio", "1001"], "--ratio '1001' is outside -1000 to 1000"),
            (["--ratio", "0.1234567890123456789"], "--ratio '0.1234567890123456789' has more than 18 significant "
                                                   "digits"),
            (["--ratio=0.5"] * 65, "--ratio: a level set has at most 64 ratios, not 65"),
            (["--header"], "--header names the fields of CSV rows: use it with --batch, --format csv or --format long"),
        ]
        for args, message in cases:
            with self.subTest(args=args[:4]):
                result = run("--high", "12", "--low", "10", "--separator", ".", *args)
                self.assertEqual((result.returncode, result.stdout), (2, b""))
                self.assertEqual(result.stderr.decode(),
                                 f"octaro-levels: {message}\nRun with --help for more information.\n")

    def test_pivot_points(self):
        """--pivots: each level from the top down, in every format and precision, as the exact model has them;
        the README's worked examples first."""
        forex = run("--pivots", "camarilla", "--high", "1.0850", "--low", "1.0760", "--close", "1.0815", "--decimals",
                    "5", "--separator", ".")
        self.assertEqual(forex.returncode, 0, forex.stderr)
        self.assertEqual(forex.stdout.decode().splitlines(),
                         ["R4:           1.08645", "R3:           1.08398", "R2:           1.08315",
                          "R1:           1.08233", "P:            1.08083", "S1:           1.08068",
                          "S2:           1.07985", "S3:           1.07903", "S4:           1.07655"])
        future = run("--pivots", "classic", "--high", "5321.75", "--low", "5288.25", "--close", "5310.50", "--tick",
                     "0.25", "--format", "csv", "--separator", ".")
        self.assertEqual(future.stdout, b"R3,R2,R1,P,S1,S2,S3\n5359.00,5340.25,5325.50,5306.75,5292.00,5273.25,"
                                        b"5258.50\n")
        data = json.loads(run("--pivots", "demark", "--high", "12,5", "--low", "8", "--close", "11", "--open", "9",
                              "--decimals", "3", "--format", "json", "--separator", ",").stdout)
        self.assertEqual(data, {"pivots": "demark", "levels": [
            {"name": "R1", "formula": "R1 = X / 2 \u2212 L, X = 2H + L + C (C > O)", "value": "14,000"},
            {"name": "P", "formula": "P = X / 4, X = 2H + L + C (C > O)", "value": "11,000"},
            {"name": "S1", "formula": "S1 = X / 2 \u2212 H, X = 2H + L + C (C > O)", "value": "9,500"}]})
        fibonacci = json.loads(run("--pivots", "fibonacci", "--high", "12,5", "--low", "8", "--close", "11",
                                   "--format", "json", "--separator", ",").stdout)
        self.assertEqual(fibonacci["levels"][1]["formula"], "R2 = P + 0,618 \u00d7 (H \u2212 L)")
        # Every kind in each precision, beside the model; the open only where DeMark needs it.
        session = ("-37.63", "-40.32", "-38.01", "-39.5")  # below zero, as crude oil once was
        for kind in pivots_model.KINDS:
            for precision, decimals, step in ((["--decimals", "0"], 0, None), (["--decimals", "7"], 7, None),
                                              (["--tick", "0.03125"], 0, model.tick("0.03125"))):
                with self.subTest(kind=kind, precision=precision):
                    given = ["--open=" + session[3]] if kind == "demark" else []
                    result = run("--pivots", kind, "--high=" + session[0], "--low=" + session[1],
                                 "--close=" + session[2], *given, *precision, "--format", "csv", "--separator", ".")
                    self.assertEqual(result.returncode, 0, result.stderr)
                    names, texts = list(csv.reader(io.StringIO(result.stdout.decode())))
                    self.assertEqual(names, pivots_model.names(kind))
                    self.assertEqual(texts, pivots_model.calculate(kind, *session[:3],
                                                                   session[3] if given else None, decimals, step))
        # An instrument's precision, as the window keeps it (here the ready-made EUR/USD: no settings file).
        config = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, config)
        env = {**os.environ, "XDG_CONFIG_HOME": config, "APPDATA": "Z:" + config.replace("/", "\\")}
        kept = run("--pivots", "camarilla", "--high", "1.0850", "--low", "1.0760", "--close", "1.0815",
                   "--instrument", "EUR/USD", "--separator", ".", env=env)
        self.assertEqual((kept.returncode, kept.stdout), (0, forex.stdout), kept.stderr)

    def test_pivot_points_in_a_batch(self):
        rows = b"high,low,close,open,decimals,tick\n12,8,9,10,2\n12,8,9,,2\n5321.75,5288.25,5310.50,5295,,0.25\n"
        demark = run("--batch", "--pivots", "demark", "--header", "--separator", ".", stdin=rows)
        self.assertEqual(demark.returncode, 1)
        self.assertEqual(demark.stdout.decode().splitlines(),
                         ["R1,P,S1", "10.50,9.25,6.50", "error,usage,line 3: the open is empty: demark pivots need it",
                          "5333.00,5310.50,5299.50"])
        classic = run("--batch", "--pivots", "classic", "--separator", ".", stdin=rows)
        self.assertEqual((classic.returncode, len(classic.stdout.splitlines())), (0, 3), classic.stderr)
        # The rows give each session's prices, the command line none.
        refused = run("--batch", "--pivots", "classic", "--close", "9", stdin=rows)
        self.assertEqual((refused.returncode, refused.stderr), (2, b"octaro-levels: --close excludes --batch\n"
                                                                   b"Run with --help for more information.\n"))

    def test_pivot_points_in_the_long_table(self):
        """--format long with --pivots: a row per level from the top down, the kind's name for the set, its name and
        formula for the caption and the ratio, no start or direction, the session's close and open at the end."""
        time = r"\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}[+-]\d{2}:\d{2}"
        config = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, config)
        env = {**os.environ, "XDG_CONFIG_HOME": config, "APPDATA": "Z:" + config.replace("/", "\\")}
        cases = [
            (["--pivots", "classic", "--close", "5310.50", "--tick", "0.25"], "Pivot points: Classic",
             ["", "tick 0.25"], ["5310.50", ""]),
            (["--pivots", "demark", "--close", "5310.50", "--open", "5295", "--instrument", "ES"],
             "Pivot points: DeMark", ["ES", "tick 0.25"], ["5310.50", "5295"]),
        ]
        for args, name, instrument, session in cases:
            with self.subTest(args=args):
                given = ["--high", "5321.75", "--low", "5288.25", *args, "--separator", "."]
                result = run(*given, "--format", "long", env=env)
                self.assertEqual(result.returncode, 0, result.stderr)
                rows = list(csv.reader(io.StringIO(result.stdout.decode())))
                self.assertEqual(rows[0][-2:], ["close", "open"])
                levels = json.loads(run(*given, "--format", "json", env=env).stdout)["levels"]
                self.assertEqual(len(rows), 1 + len(levels))
                for row, level in zip(rows[1:], levels):
                    self.assertEqual(row[:4], [name, level["name"], level["formula"], level["value"]])
                    self.assertEqual(row[4:11], [*instrument, "decimal", "5321.75", "5288.25", "", ""])
                    self.assertRegex(row[11], "^" + time + "$")
                    self.assertEqual(row[12:], session)
        rows = b"12,8,9,10,2\n12,8,9,,2\n"
        batch = run("--batch", "--pivots", "demark", "--format", "long", "--header", "--separator", ".", stdin=rows)
        self.assertEqual(batch.returncode, 1)
        lines = batch.stdout.decode().splitlines()
        self.assertEqual(len(lines), 1 + 3 + 1)
        self.assertEqual(lines[0].split(",")[-2:], ["close", "open"])
        self.assertRegex(lines[2], "^Pivot points: DeMark,P,\"P = X / 4, X = H \\+ 2L \\+ C \\(C < O\\)\",9.25,,"
                                   "2 decimals,decimal,12,8,,," + time + ",9,10$")
        self.assertEqual(lines[4], "error,usage,line 2: the open is empty: demark pivots need it")

    def test_pivot_usage_errors(self):
        cases = [
            (["--pivots", "gann"], "--pivots must be classic, woodie, camarilla, fibonacci or demark, not 'gann'"),
            (["--pivots", "classic"], "give --high, --low and --close with --pivots, or --batch"),
            (["--pivots", "demark", "--close", "11"], "--pivots demark needs --open"),
            (["--pivots", "classic", "--close", "11", "--open", "10"], "--open is used by --pivots demark alone"),
            (["--close", "11"], "--close requires --pivots"),
            (["--open", "11"], "--open requires --pivots"),
            (["--pivots", "classic", "--close", "11", "--levels", "Standard"], "--levels excludes --pivots"),
            (["--pivots", "classic", "--close", "11", "--ratio", "0.5"], "--ratio excludes --pivots"),
            (["--pivots", "classic", "--close", "11", "--start", "10"], "--start excludes --pivots"),
            (["--pivots", "classic", "--close", "11", "--bear"], "--bear excludes --pivots"),
            (["--pivots", "classic", "--close", "11", "--arithmetic", "decimal"], "--arithmetic excludes --pivots"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = run("--high", "12", "--low", "10", "--separator", ".", *args, stdin=b"")
                self.assertEqual((result.returncode, result.stdout), (2, b""))
                self.assertEqual(result.stderr.decode(),
                                 f"octaro-levels: {message}\nRun with --help for more information.\n")

    @unittest.skipUnless(os.environ.get("OCTARO_CAN_LIMIT_MEMORY") == "1", "no address-space limit for this build")
    def test_memory_running_out_is_said(self):
        """However little memory there is, the command says so and ends with status 1: a batch row of a megabyte of
        digits, in less and less address space, is an error row or the whole run's message, never a crash."""
        import resource
        row = b"1." + b"3" * 1000000 + b",1,1,bull,5\n"
        said = set()
        for megabytes in (8, 10, 12, 16, 24, 48):
            limit = megabytes * 1024 * 1024
            result = run("--batch", "--separator", ".", stdin=row,
                         preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
            if result.returncode == 127:  # too little even to load the program's libraries
                continue
            # Too little for a library's own start-up, before the program's first line (GLib aborts when its
            # first allocation fails): the program never ran.
            if result.returncode == -6 and result.stdout == b"" and result.stderr.startswith(b"GLib ("):
                continue
            with self.subTest(megabytes=megabytes):
                self.assertIn(result.returncode, (0, 1), result.stderr)
                if result.stdout.startswith(b"error,std::bad_alloc,"):
                    said.add("row")
                elif result.stderr == b"octaro-levels: out of memory\n":
                    said.add("run")
                else:
                    self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(said, {"row", "run"})

    def test_help_and_version(self):
        help_text = run("--help")
        self.assertEqual(help_text.returncode, 0)
        self.assertNotRegex(help_text.stdout.decode(), r"->|\{0,2\}|INT|ENUM")
        self.assertIn("--decimals 5", help_text.stdout.decode())  # a forex example
        self.assertIn("--tick 0.25", help_text.stdout.decode())  # a futures example
        version = run("--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout.decode(), r"^\d+\.\d+\.\d+\n$")

    def test_hostile_inputs(self):
        rows = ROW * 1000
        directory = tempfile.mkdtemp()
        self.addCleanup(os.rmdir, directory)
        named = os.path.join(directory, "r\u00e4der \u20ac.csv")  # a name outside any one code page
        with open(named, "wb") as file:
            file.write(ROW)
        self.addCleanup(os.remove, named)
        # (what, arguments, standard input, exit status, stdout pattern, stderr pattern)
        cases = [
            ("a NUL in a batch text", ["--batch"], b"1\x002,10,,bull,0\n", 1,
             rb"^error,EInvalidPriceText,'1\\x002' is not a valid floating point value\n$", rb"^$"),
            ("terminal escapes in a price", ["--high", "\x1b[2J12", "--low", "1"], b"", 1, rb"^$",
             rb"^octaro-levels: '\\x1b\[2J12' is not a valid floating point value\n$"),
            ("invisible blanks in a price", ["--high", "12\u200b", "--low", "\u00a01"], b"", 1, rb"^$",
             rb"^octaro-levels: '\\u00a01' is not"),
            ("a directory to --batch", ["--batch", directory], b"", 2, rb"^$",
             rb"^octaro-levels: cannot read .*: " + REASON["directory"].encode() + rb"\n$"),
            ("a file with a non-ASCII name", ["--batch", named], b"", 0, rb"^" + re.escape(ROW_OUT) + rb"$", rb"^$"),
            ("a missing file", ["--batch", directory + "/rows.csv"], b"", 2, rb"^$",
             rb"^octaro-levels: cannot read .*/rows.csv: No such file or directory\n$"),
            ("an empty file name", ["--batch", ""], None, 2, rb"^$", rb"--batch needs a file name"),
            ("--batch=", ["--batch="], None, 2, rb"^$", rb"--batch needs a file name"),
            ("a stray quote", ["--batch"], b'"12,10,10,bull,0\n' + rows, 1,
             rb"^error,usage,line 1: a quoted field that is not closed on its line\n(" + re.escape(ROW_OUT) + rb"){1000}$",
             rb"^$"),
            ("CR line ends", ["--batch"], ROW.replace(b"\n", b"\r") * 3, 0, rb"^(" + re.escape(ROW_OUT) + rb"){3}$",
             rb"^$"),
            ("a byte-order mark, a header and blank lines", ["--batch"],
             b"\xef\xbb\xbfhigh,low,start,direction,decimals\r\n\r\n  \n" + ROW + b"\n", 0,
             rb"^" + re.escape(ROW_OUT) + rb"$", rb"^$"),
            ("a 2 MB line of commas", ["--batch"], b"," * 2_000_000 + b"\n" + ROW, 1,
             rb"^error,usage,line 1: longer than 1048576 bytes\n" + re.escape(ROW_OUT) + rb"$", rb"^$"),
            ("--high= is the empty text", ["--high=", "--low", "1"], b"", 1, rb"^$",
             rb"^octaro-levels: '' is not a valid floating point value\n$"),
            ("missing prices", ["--high", "1"], b"", 2, rb"^$",
             rb"^octaro-levels: give both --high and --low, or --batch\nRun with --help"),
            ("an option without its value", ["--low", "1", "--high"], b"", 2, rb"^$",
             rb"^octaro-levels: --high needs a value\n"),
            ("an option's name as a value", ["--high", "--low", "100"], b"", 2, rb"^$",
             rb"^octaro-levels: --high needs a value\n"),
            ("a switch's name as a value", ["--high", "12", "--low", "--bear"], b"", 2, rb"^$",
             rb"^octaro-levels: --low needs a value\n"),
            ("an option with = as a value", ["--low", "--start=1", "--high", "12"], b"", 2, rb"^$",
             rb"^octaro-levels: --low needs a value\n"),
            ("a negative price is a value", ["--high", "-5", "--low", "-6", "--format", "csv"], b"", 0,
             rb"^Range,", rb"^$"),
            ("--start= then a switch", ["--high", "12", "--low", "10", "--start=", "--bear", "--format", "csv"], b"",
             0, rb"\n2,", rb"^$"),
            ("an unknown option", ["--frobnicate", "\x1b[31m"], b"", 2, rb"^$", rb"\\x1b\[31m"),
            ("an option given twice", ["--high", "12", "--high", "13", "--low", "1"], b"", 2, rb"^$",
             rb"^octaro-levels: --high was given more than once\n"),
            ("an option given twice, once with =", ["--low=1", "--high", "12", "--low", "2"], b"", 2, rb"^$",
             rb"^octaro-levels: --low was given more than once\n"),
            ("stray arguments, listed as typed", ["--high", "12", "--low", "1", "--hi", "12", "x"], b"", 2, rb"^$",
             rb"^octaro-levels: not expected: --hi 12 x\n"),
            ("--tick with --decimals", ["--high", "12", "--low", "1", "--tick", "0.25", "--decimals", "2"], b"", 2,
             rb"^$", rb"^octaro-levels: --decimals excludes --tick\n"),
            ("--line-buffered without --batch", ["--high", "12", "--low", "1", "--line-buffered"], b"", 2, rb"^$",
             rb"^octaro-levels: --line-buffered requires --batch\n"),
            # Refused before any settings are read.
            ("--instrument with --decimals", ["--high", "12", "--low", "1", "--instrument", "ES", "--decimals", "2"],
             b"", 2, rb"^$", rb"^octaro-levels: --decimals excludes --instrument\n"),
            ("--instrument with --tick", ["--high", "12", "--low", "1", "--tick", "0.25", "--instrument", "ES"], b"",
             2, rb"^$", rb"^octaro-levels: --tick excludes --instrument\n"),
            ("--instrument with --batch", ["--batch", "--instrument", "ES"], ROW, 2, rb"^$",
             rb"^octaro-levels: --instrument excludes --batch\n"),
        ]
        for value in ("0", "false", "no", "off", "-1", "2", ""):
            cases.append((f"--bear={value}", ["--high", "12", "--low", "10", f"--bear={value}"], b"", 2, rb"^$",
                          rb"^octaro-levels: --bear takes no value\n"))
        for decimals in ("0x2", "+2", " 2", "2.0", "10", "-1", ""):
            cases.append((f"--decimals {decimals!r}", ["--high", "1", "--low", "0", "--decimals", decimals], b"", 2,
                          rb"^$", rb"^octaro-levels: --decimals must be a number from 0 to 9, not '"))
        for tick in ("0", "-0.25", "x", "", "0,25"):
            cases.append((f"--tick {tick!r}", ["--high", "1", "--low", "0", "--tick", tick], b"", 2, rb"^$",
                          rb"^octaro-levels: --tick must be a positive price such as 0\.25 or 0\.0001 \(the decimal "
                          rb'separator is "\."\), not \''))
        for tick, why in (("1E-41", rb"is too small to be stored as a price \(the smallest is about 2\.94E-39\)"),
                          ("2E-39", rb"is too small to be stored as a price \(the smallest is about 2\.94E-39\)"),
                          ("1E39", rb"is too large to be stored as a price \(the largest is about 1\.7E38\)"),
                          ("0.25" + "0" * 39, rb"has more than 40 decimals")):
            cases.append((f"--tick {tick!r}", ["--high", "1", "--low", "0", "--tick", tick], b"", 2, rb"^$",
                          rb"^octaro-levels: --tick '" + re.escape(tick.encode()) + rb"' " + why + rb"\n"))
        # Examples and limits are written with the separator in force.
        cases += [
            ("--tick 0.25 with a comma", ["--high", "1", "--low", "0", "--separator", ",", "--tick", "0.25"], b"", 2,
             rb"^$", rb"^octaro-levels: --tick must be a positive price such as 0,25 or 0,0001 \(the decimal "
             rb"separator is \",\"\), not '0\.25'\n"),
            ("--tick 1E-41 with a comma", ["--high", "1", "--low", "0", "--separator", ",", "--tick", "1E-41"], b"", 2,
             rb"^$", rb"the smallest is about 2,94E-39"),
            ("a batch tick 0.25 with a comma", ["--batch", "--separator", ","], b"12,10,10,bull,,0.25\n", 1,
             rb"^error,usage,\"line 1: tick must be a positive price such as 0,25 or 0,0001 \(the decimal separator "
             rb'is "",""\), not \'0\.25\'"\n$', rb"^$"),
            ("a batch row with decimals and a tick", ["--batch"], b"12,10,10,bull,2,0.25\n" + ROW, 1,
             rb"^error,usage,line 1: decimals and tick are exclusive: leave decimals empty for a tick\n"
             + re.escape(ROW_OUT) + rb"$", rb"^$"),
            ("a batch row with a tick and no decimals", ["--batch"], b"12,10,10,bull,,0.25\n", 0,
             rb"^2\.00,10\.25,10\.50,", rb"^$"),
        ]
        for form in ("xml", "1", "CSV", ""):
            cases.append((f"--format {form!r}", ["--high", "1", "--low", "0", "--format", form], b"", 2, rb"^$",
                          rb"^octaro-levels: --format must be table, csv, json or long, not '"))
        for separator in ("\xe9", "\u20ac", "\n", "\t", "\x01", " ", "5", "e", "ab", ""):
            cases.append((f"--separator {separator!r}", ["--high", "1", "--low", "0", "--separator", separator], b"",
                          2, rb"^$", rb"^octaro-levels: --separator must be one printable ASCII character other than"))
        if not WINDOWS:
            cases += self.locale_file_cases(directory)
        cases += self.formula_cases()

        def run_case(case):
            _, args, stdin, *_, env = case if len(case) == 7 else (*case, None)
            if env is not None:  # the system's separator, from the locale file
                return run(*args, stdin=stdin, env={**os.environ, **env})
            return run(*args, stdin=stdin) if "--separator" in args else run("--separator", ".", *args, stdin=stdin)

        # Side by side: under an emulator every start of the program takes a
        # second or more.
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(run_case, cases))
        for (what, args, stdin, status, out, err, *_), result in zip(cases, results):
            with self.subTest(what):
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertRegex(result.stdout, out)
                self.assertRegex(result.stderr, err)
                self.assertNotIn(b"\x1b", result.stderr)

    def formula_cases(self):
        """Rows for the table above: a caption the trader typed that a spreadsheet would run as a formula goes into
        every CSV with an apostrophe first; as a table or JSON it is as typed; a caption the program makes stays a
        number."""
        config = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, config)
        folder = os.path.join(config, "Octaro" if WINDOWS else "octaro")
        os.mkdir(folder)
        captions = ["=1+1", "+1", "-1+2", "@SUM(A1)", "Pivot"]
        text = "[levelsets]\n1\\name=Formulas\n"
        for number, caption in enumerate(captions, 1):
            text += f'1\\ratios\\{number}\\ratio=0.{number}\n1\\ratios\\{number}\\caption="{caption}"\n'
        with open(os.path.join(folder, "octaro.ini"), "w", encoding="utf-8") as file:
            file.write(text + "size=1\n")
        env = {"XDG_CONFIG_HOME": config, "APPDATA": "Z:" + config.replace("/", "\\")}
        header = rb"Range,'=1\+1,'\+1,'-1\+2,'@SUM\(A1\),Pivot\n"
        kept = ["--separator", ".", "--levels", "Formulas"]
        cases = [
            ("a caption that begins with a sign, made by the program", ["--high", "120", "--low", "100", "--ratio",
             "-0.272", "--ratio", "1.5", "--format", "csv"], b"", 0, rb"^Range,-27\.2%,150%\n", rb"^$"),
            ("the same in a batch's header", ["--batch", "--ratio", "-0.5", "--header"], ROW, 0, rb"^Range,-50%\n",
             rb"^$"),
        ]
        probe = run("--high", "120", "--low", "100", *kept, env={**os.environ, **env})
        if WINDOWS and probe.returncode != 0:
            with self.subTest("typed captions that are formulas"):
                self.skipTest("wine gives the program its own APPDATA, not the test's")
            return cases
        return cases + [
            ("typed captions that are formulas, as CSV", ["--high", "120", "--low", "100", *kept, "--format", "csv"],
             b"", 0, rb"^" + header + rb"20,102,104,106,108,110\n$", rb"^$", env),
            ("typed captions that are formulas, in a batch's header", ["--batch", "--header", *kept], ROW, 0,
             rb"^" + header + rb"2,10,10,11,11,11\n$", rb"^$", env),
            ("typed captions that are formulas, as a table: as typed", ["--high", "120", "--low", "100", *kept], b"",
             0, rb"^Range: +20\n=1\+1: +102\n\+1: +104\n", rb"^$", env),
            ("typed captions that are formulas, in the long table", ["--high", "120", "--low", "100", *kept,
             "--format", "long"], b"", 0, rb"\nFormulas,'=1\+1,0\.1,102,,0 decimals,decimal,120,100,100,bull,[^,]+,,\n"
             rb"Formulas,'\+1,0\.2,104,", rb"^$", env),
            ("typed captions that are formulas, as JSON: as typed",
             ["--high", "120", "--low", "100", *kept, "--format", "json"], b"", 0, rb'"caption": "=1\+1"', rb"^$",
             env),
        ]

    def locale_file_cases(self, directory):
        """Rows for the table above: the system locale file read as the shell reads it, its lines that are not
        understood named, and its name shown as any outside text is."""
        locales = german_locales()
        if locales is not None:
            self.addCleanup(subprocess.run, ["rm", "-rf", locales], check=False)
        hostile = os.path.join(directory.encode(), b"lo\x1b[2J\rcale\xff\xe2\x80\xae")
        shown = re.escape(directory.encode()) + rb"/lo\\x1b\[2J\\x0dcale\\xff\\u202e"
        comma = rb'^\{"range": "2,50", '
        cases = []
        if locales is None:
            with self.subTest("the locale file's forms"):
                self.skipTest("localedef cannot build de_DE here")
        for number, (text, err) in enumerate([
                (b"LANG=de_DE.UTF-8 # German\n", rb"^$"),
                (b"export   LANG=de_DE.UTF-8\n", rb"^$"),
                (b"export\t \tLANG=de_DE.UTF-8\n", rb"^$"),
                (b'LANG="de_DE.UTF-8"\n', rb"^$"),
                (b"LANG='de_DE.UTF-8'\n", rb"^$"),
                (b'LANG="de_DE.UTF-8" # German\n', rb"^$"),
                (b"LANG=de_DE.UTF-8\nLC_NUMERIC C\n",
                 rb"^octaro-levels: .*/locale-6, line 2: not understood, skipped: 'LC_NUMERIC C'\n$"),
                (b"LC_NUMERIC=$LANG\nLANG=de_DE.UTF-8\n",
                 rb"^octaro-levels: .*/locale-7, line 1: not understood, skipped: 'LC_NUMERIC=\$LANG'\n$"),
        ]):
            path = os.path.join(directory, "locale-%d" % number)
            with open(path, "wb") as file:
                file.write(text)
            self.addCleanup(os.remove, path)
            if locales is not None:
                cases.append((f"a locale file with {text!r}", ["--high", "12,5", "--low", "10", "--decimals", "2",
                              "--format", "json"], b"", 0, comma, err,
                              {"OCTARO_SYSTEM_LOCALE_FILE": path, "LOCPATH": locales}))
        with open(hostile, "wb") as file:
            file.write(b"LANG=C\n\x1b]0;title\x07\n")
        self.addCleanup(os.remove, hostile)
        os.mkdir(hostile + b".d")
        self.addCleanup(os.rmdir, hostile + b".d")
        cases += [
            ("a locale file's name and lines as visible text", ["--high", "12", "--low", "10"], b"", 0, rb"^Range:",
             rb"^octaro-levels: " + shown + rb", line 2: not understood, skipped: '\\x1b\]0;title\\x07'\n$",
             {"OCTARO_SYSTEM_LOCALE_FILE": os.fsdecode(hostile)}),
            ("a locale file's name as visible text when it cannot be read", ["--high", "12", "--low", "10"], b"", 0,
             rb"^Range:", rb"^octaro-levels: " + shown + rb"\.d is not a regular file; \"\.\" is the decimal "
             rb"separator\n$", {"OCTARO_SYSTEM_LOCALE_FILE": os.fsdecode(hostile + b".d")}),
        ]
        return cases

    def test_an_instrument_kept_in_the_settings(self):
        """--instrument takes the precision the window keeps in the settings file; it says once what is wrong
        with the file, and never writes it."""
        config = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, config)
        folder = os.path.join(config, "Octaro" if WINDOWS else "octaro")
        os.mkdir(folder)
        settings = os.path.join(folder, "octaro.ini")
        text = (b'[General]\nactive=Gold\n\n[instruments]\n1\\name=Gold\n1\\decimals=3\n2\\name="Bund, 10y"\n'
                b"2\\tick=0.01\n3\\name=Oil\n3\\decimals=99\n4\\name=Caf\xc3\xa9\n4\\decimals=4\nsize=4\n")
        with open(settings, "wb") as file:
            file.write(text)
        written = os.stat(settings).st_mtime_ns
        # Under wine the test's folders are on drive Z:.
        appdata = "Z:" + config.replace("/", "\\")
        env = {**os.environ, "XDG_CONFIG_HOME": config, "APPDATA": appdata}
        shown = appdata + "\\Octaro\\octaro.ini" if WINDOWS else settings

        def levels(*args):
            return run("--high", "101,2345", "--low", "99,87", "--separator", ",", "--format", "csv", *args, env=env)

        report = (f"octaro-levels: The settings file {shown} holds settings that were skipped:\n"
                  f"- instrument 3 ('Oil'): the decimals must be a number from 0 to 9, not '99'\n"
                  f"Everything else in it was read. Entries skipped stay in the file as they are.\n").encode()
        unknown = levels("--instrument", "Silver")
        if WINDOWS and b"'EUR/USD'" in unknown.stderr:
            self.skipTest("wine gives the program its own APPDATA, not the test's")
        self.assertEqual(unknown.returncode, 2)
        self.assertEqual(unknown.stdout, b"")
        self.assertEqual(unknown.stderr, report + b"octaro-levels: --instrument: there is no instrument named "
                         b"'Silver'; there are 'Standard', 'Gold', 'Bund, 10y', 'Caf\xc3\xa9'\nRun with --help for more "
                         b"information.\n")
        # A name is found however its accents are typed: composed or not.
        for name, same in (("Gold", ["--decimals", "3"]), ("Bund, 10y", ["--tick", "0,01"]),
                           ("Standard", ["--decimals", "2"]), ("Cafe\u0301", ["--decimals", "4"]),
                           ("Caf\u00e9", ["--decimals", "4"])):
            with self.subTest(name):
                kept, given = levels("--instrument", name), levels(*same)
                self.assertEqual((kept.returncode, given.returncode), (0, 0), kept.stderr)
                self.assertEqual(kept.stdout, given.stdout)
                self.assertEqual(kept.stderr, report)
        # The long table names the instrument as the window keeps it, however the name was typed.
        table = run("--high", "101,2345", "--low", "99,87", "--separator", ",", "--format", "long", "--instrument",
                    "Cafe\u0301", env=env)
        self.assertEqual([row["instrument"] for row in csv.DictReader(io.StringIO(table.stdout.decode()))],
                         ["Caf\u00e9"] * 14, table.stderr)
        self.assertEqual(levels("--instrument", "Oil").returncode, 2)
        with open(settings, "rb") as file:
            self.assertEqual(file.read(), text)
        self.assertEqual(os.stat(settings).st_mtime_ns, written)
        self.assertEqual(os.listdir(folder), ["octaro.ini"])

        # Without a file the ready-made instruments are there, and no file is made.
        os.remove(settings)
        kept, given = levels("--instrument", "ES"), levels("--tick", "0,25")
        self.assertEqual((kept.returncode, kept.stdout, kept.stderr), (0, given.stdout, b""))
        self.assertEqual(os.listdir(folder), [])

        # A FIFO for a settings file: said once, and nothing waits on it.
        if not WINDOWS:
            os.mkfifo(settings)
            kept = levels("--instrument", "ES")
            self.assertEqual((kept.returncode, kept.stdout), (0, given.stdout))
            self.assertEqual(kept.stderr, f"octaro-levels: The settings file {settings} is not a regular file; the "
                                          f"ready-made instruments are used.\nThe file is left as it is until a "
                                          f"setting is changed.\n".encode())

    def test_an_entry_that_cannot_be_numbered_is_named_and_never_used_in_part(self):
        """An instrument numbered 01 or x is named, not dropped unsaid; a set with a level numbered 02 is refused
        whole, never used with that level missing."""
        config = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, config)
        folder = os.path.join(config, "Octaro" if WINDOWS else "octaro")
        os.mkdir(folder)
        settings = os.path.join(folder, "octaro.ini")
        with open(settings, "wb") as file:
            file.write(b"[General]\nfuturekey=\n\n[instruments]\n01\\name=Leading zero\n01\\decimals=1\n"
                       b"x\\name=Lettered\nx\\decimals=2\n1\\name=Gold\n1\\decimals=3\n1\\color=blue\nsize=1\n\n"
                       b"[levelsets]\n1\\name=Mine\n1\\ratios\\1\\ratio=0.5\n1\\ratios\\02\\ratio=0.618\n"
                       b"1\\ratios\\3\\ratio=0.786\nsize=1\n\n[window]\nx=1\n")
        appdata = "Z:" + config.replace("/", "\\")
        env = {**os.environ, "XDG_CONFIG_HOME": config, "APPDATA": appdata}
        shown = appdata + "\\Octaro\\octaro.ini" if WINDOWS else settings
        number = "is not a whole number from 1 to 999999999 without a leading zero"
        report = (f"octaro-levels: The settings file {shown} holds settings that were skipped:\n"
                  f"- instrument '01': the number '01' {number}\n- instrument 'x': the number 'x' {number}\n"
                  f"- level set 1 ('Mine'): level '02': the number '02' {number}\n"
                  f"Everything else in it was read. Entries skipped stay in the file as they are.\n").encode()
        gold = run("--high", "2", "--low", "1", "--separator", ".", "--instrument", "Gold", env=env)
        if WINDOWS and gold.returncode != 0:
            self.skipTest("wine gives the program its own APPDATA, not the test's")
        self.assertEqual((gold.returncode, gold.stderr), (0, report))
        for option, name, what in (("--instrument", "Leading zero", "instrument"), ("--levels", "Mine", "level set")):
            with self.subTest(name):
                refused = run("--high", "2", "--low", "1", "--separator", ".", option, name, env=env)
                self.assertEqual(refused.returncode, 2)
                self.assertEqual(refused.stdout, b"")
                self.assertTrue(refused.stderr.startswith(report + f"octaro-levels: {option}: there is no {what} "
                                                                   f"named '{name}'".encode()), refused.stderr)

    @unittest.skipIf(WINDOWS, "a directory or no descriptor as standard input is for POSIX shells")
    def test_unreadable_standard_input(self):
        directory = os.open(tempfile.gettempdir(), os.O_RDONLY)  # a directory as standard input
        try:
            result = subprocess.run([PROGRAM, "--batch"], stdin=directory, capture_output=True, check=False)
        finally:
            os.close(directory)
        self.assertEqual((result.returncode, result.stdout), (2, b""))
        self.assertEqual(result.stderr, b"octaro-levels: cannot read the standard input: Is a directory\n")
        closed = subprocess.run(f"exec {PROGRAM} --batch <&-", shell=True, capture_output=True, check=False)
        self.assertEqual((closed.returncode, closed.stdout), (2, b""))
        self.assertEqual(closed.stderr, b"octaro-levels: cannot read the standard input: Bad file descriptor\n")

    def test_output_that_cannot_be_written_fails(self):
        cases = [("a single table", ["--high", "12", "--low", "10"], b""),
                 ("json", ["--high", "12", "--low", "10", "--format", "json"], b""),
                 ("a batch", ["--batch"], ROW * 200_000),
                 ("the help", ["--help"], b"")]
        for what, args, stdin in cases:
            with self.subTest(what), open("/dev/full", "wb") as full:
                result = run(*args, stdin=stdin, stdout=full, stderr=subprocess.PIPE)
                self.assertEqual(result.returncode, 3)
                self.assertEqual(result.stderr, b"octaro-levels: cannot write the output: No space left on device\n")
            with self.subTest(what + " to a closed stdout"):
                closed = subprocess.run(f"exec {PROGRAM} {' '.join(args)} >&-", shell=True, input=stdin,
                                        capture_output=True, check=False)
                self.assertEqual(closed.returncode, 3, closed.stderr)
                self.assertEqual(closed.stderr, b"octaro-levels: cannot write the output: Bad file descriptor\n")

    @unittest.skipIf(WINDOWS, "Windows has no SIGPIPE")
    def test_a_closed_pipe_ends_the_program_quietly_as_filters_do(self):
        # With SIGPIPE at its default, as a shell leaves it: "| head -1".
        pipeline = subprocess.run(f"yes 12,10,10,bull,0 | head -n 200000 | {PROGRAM} --batch; echo status $?",
                                  shell=True, capture_output=True, check=False, timeout=60,
                                  preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_DFL))
        self.assertEqual(pipeline.stderr, b"")
        self.assertEqual(pipeline.stdout.splitlines()[-1], b"status 0")  # the program is the second-last stage
        head = subprocess.run(f"yes 12,10,10,bull,0 | head -n 200000 | {PROGRAM} --batch | head -n 1; "
                              f"echo status ${{PIPESTATUS[2]}}", shell=True, executable="/bin/bash",
                              capture_output=True, check=False, timeout=60,
                              preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_DFL))
        self.assertEqual(head.stdout, ROW_OUT + b"status 141\n")  # 128 + SIGPIPE
        self.assertEqual(head.stderr, b"")

    @unittest.skipIf(WINDOWS, "a device and a FIFO as input are for POSIX systems")
    def test_endless_input_gets_its_answers(self):
        # A line that never ends gets its error row once the limit is passed.
        with open("/dev/zero", "rb") as zero:
            program = subprocess.Popen([PROGRAM, "--batch", "--separator", "."], stdin=zero, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE)
        try:
            self.assertEqual(read_line(program.stdout), b"error,usage,line 1: longer than 1048576 bytes\n")
        finally:
            finish(program)

    def test_line_buffered_answers_each_row_before_the_next(self):
        program = subprocess.Popen([PROGRAM, "--batch", "--line-buffered", "--separator", "."],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            for row, answer in [(ROW, ROW_OUT), (b"1,2,,bull,0\n", b"error,EHighNotAboveLow,"), (ROW, ROW_OUT)]:
                program.stdin.write(row)
                program.stdin.flush()
                line = read_line(program.stdout)
                self.assertIsNotNone(line, "no answer to a row while the input stays open")
                self.assertTrue(line.startswith(answer), line)
            program.stdin.close()
            self.assertEqual(program.wait(timeout=30), 1)
        finally:
            finish(program)

    @unittest.skipIf(WINDOWS, "the system locale file is Linux's")
    def test_a_locale_file_that_is_no_regular_file_is_not_read(self):
        directory = tempfile.mkdtemp()
        fifo = os.path.join(directory, "locale")
        os.mkfifo(fifo)
        self.addCleanup(os.rmdir, directory)
        self.addCleanup(os.remove, fifo)
        for path in (fifo, "/dev/zero"):
            with self.subTest(path):
                program = subprocess.Popen([PROGRAM, "--high", "12,5", "--low", "10", "--format", "csv"],
                                           env={**os.environ, "OCTARO_SYSTEM_LOCALE_FILE": path},
                                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                timer = threading.Timer(60, program.kill)  # a hang fails the test, not the run
                timer.start()
                stderr = program.stderr.read()
                program.stderr.close()
                _, status, usage = os.wait4(program.pid, 0)
                timer.cancel()
                self.assertEqual(os.waitstatus_to_exitcode(status), 1)  # "12,5" is no number with "."
                self.assertEqual(stderr, f'octaro-levels: {path} is not a regular file; "." is the decimal '
                                         f"separator\noctaro-levels: '12,5' is not a valid floating point "
                                         f"value\n".encode())
                # Nothing of the file is kept: the program stays at its usual
                # size (a few MB; tens under a sanitizer or an emulator).
                self.assertLess(usage.ru_maxrss, 256 * 1024, "peak resident size in KiB")

    def test_a_closed_pipe_stops_the_batch_at_once(self):
        # With SIGPIPE ignored, the program must notice the closed pipe and stop
        # reading: feeding it more rows than a pipe buffers then breaks our pipe.
        reader, writer = os.pipe()
        os.close(reader)
        program = subprocess.Popen([PROGRAM, "--batch", "--separator", "."], stdin=subprocess.PIPE, stdout=writer,
                                   stderr=subprocess.PIPE,
                                   preexec_fn=lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN))
        os.close(writer)
        stopped_early = False
        try:
            for _ in range(2_000):
                program.stdin.write(ROW * 1000)
        except BrokenPipeError:
            stopped_early = True
        try:
            program.stdin.close()
        except BrokenPipeError:
            pass
        stderr = program.stderr.read()
        program.stderr.close()
        self.assertEqual(program.wait(), 3)
        self.assertTrue(stopped_early, "the program read all 2,000,000 rows into a closed pipe")
        self.assertEqual(stderr, b"octaro-levels: cannot write the output: " + REASON["closed pipe"].encode() + b"\n")


if __name__ == "__main__":
    unittest.main()
