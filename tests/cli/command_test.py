"""The octaro-levels command as a script or a trader runs it."""
import json
import subprocess
import sys
import unittest

PROGRAM = sys.argv.pop(1)


def run(*args, stdin=""):
    return subprocess.run([PROGRAM, *args], input=stdin, capture_output=True, text=True, check=False)


class Command(unittest.TestCase):
    def test_table_shows_the_captions_and_texts(self):
        result = run("--high", "120", "--low", "100", "--start", "120", "--bear", "--decimals", "2", "--separator", ".")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), 15)
        self.assertEqual(lines[0].split(), ["Range:", "20.00"])
        self.assertEqual(lines[1], "1/8 (12.5%):  117.50")
        self.assertEqual(lines[-1], "200%:         80.00")

    def test_default_start_follows_the_direction(self):
        bull = run("--high", "120", "--low", "100", "--format", "csv", "--separator", ".")
        bear = run("--high", "120", "--low", "100", "--bear", "--format", "csv", "--separator", ".")
        bare = run("--high", "120", "--low", "100", "--start", "", "--format", "csv", "--separator", ".")
        self.assertEqual(bull.stdout.splitlines()[1].split(",")[10], "120")
        self.assertEqual(bear.stdout.splitlines()[1].split(",")[10], "100")
        self.assertEqual(bare.stdout.splitlines()[1].split(",")[10], "20")

    def test_json_for_scripts(self):
        result = run("--high", "12", "--low", "10", "--format", "json", "--decimals", "2", "--separator", ",")
        data = json.loads(result.stdout)
        self.assertEqual(data["range"], "2,00")
        self.assertEqual(data["levels"][0], {"caption": "1/8 (12.5%)", "text": "10,25"})
        self.assertEqual(len(data["levels"]), 14)

    def test_texts_go_to_the_engine_as_typed(self):
        self.assertEqual(run("--high", " 12 ", "--low", "-5", "--separator", ".").returncode, 0)
        tab = run("--high", "12\t", "--low", "10", "--separator", ".")
        self.assertEqual((tab.returncode, tab.stdout), (1, ""))
        self.assertIn("'12\t' is not a valid floating point value", tab.stderr)

    def test_a_failed_calculation_says_why(self):
        result = run("--high", "100", "--low", "120")
        self.assertEqual(result.returncode, 1)
        self.assertIn("The High Value must be greater than the Low Value.", result.stderr)

    def test_bad_options_exit_2(self):
        for args in (["--high", "1"], ["--high", "1", "--low", "0", "--decimals", "1"],
                     ["--high", "1", "--low", "0", "--separator", "5"], ["--high", "1", "--low", "0", "--format", "xml"],
                     ["--batch", "-", "--high", "1"], ["--batch", "/nonexistent/rows.csv"], ["--frobnicate"]):
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertNotEqual(result.stderr, "")

    def test_help_and_version(self):
        self.assertEqual(run("--help").returncode, 0)
        version = run("--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout, r"^\d+\.\d+\.\d+")

    def test_batch_reads_standard_input(self):
        result = run("--batch", "--separator", ".", stdin="12,10,10,bull,2\nx,1,,bull,0\n")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines()[0].split(",")[:2], ["2.00", "10.25"])
        self.assertEqual(result.stdout.splitlines()[1], "error,EInvalidPriceText,'x' is not a valid floating point value")


if __name__ == "__main__":
    unittest.main()
