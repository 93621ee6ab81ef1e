#!/usr/bin/env python3
"""The layer check on small fixture trees: a clean tree passes; an upward include, an include
cycle, a module the order does not list and an include of a module reserved for others fail,
each naming the file and line that cause it."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")

ORDER = """\
# Architecture

```layers
apps/tool
game/high
game/low
engine/window (only apps/tool)
engine/core engine/json
```
"""

CLEAN = {
    "apps/tool/main.cpp": '#include "game/high/high.h"\n#include "engine/window/window.h"\n',
    "game/high/high.h": '#pragma once\n#include "game/low/low.h"\n#include <vector>\n',
    "game/high/high.cpp": '#include "game/high/high.h"\n#include "engine/json/json.h"\n',
    "game/low/low.h": '#pragma once\n#include "engine/core/core.h"\n',
    "engine/window/window.h": '#pragma once\n#include "engine/core/core.h"\n',
    "engine/core/core.h": "#pragma once\n",
    "engine/json/json.h": "#pragma once\n",
    "tests/game/low_test.cpp": '#include "engine/window/window.h"\n#include "apps/tool/main.cpp"\n',
}


class CheckLayersTest(unittest.TestCase):
    def run_check(self, files, order=ORDER):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            with open(os.path.join(root, "docs", "ARCHITECTURE.md"), "w") as f:
                f.write(order)
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            return done.returncode, done.stderr

    def test_a_tree_that_keeps_the_order_passes_and_tests_are_not_checked(self):
        status, errors = self.run_check(CLEAN)
        self.assertEqual((status, errors), (0, ""))

    def test_each_include_against_the_order_fails_naming_file_and_line(self):
        cases = [
            ("engine/core/core.cpp", '#include "engine/core/core.h"\n\n#include "game/low/low.h"\n',
             "engine/core/core.cpp:3: includes game/low/low.h: game/low is in a layer above engine/core"),
            ("engine/core/core.h", '#pragma once\n#include "engine/json/json.h"\n',
             "engine/core/core.h:2: includes engine/json/json.h: engine/json is in the same layer as engine/core"),
            ("game/high/draw.cpp", '#include "engine/window/window.h"\n',
             "game/high/draw.cpp:1: includes engine/window/window.h: only apps/tool may include engine/window"),
            ("game/extra/extra.cpp", '#include "game/low/low.h"\n', "game/extra: not in the module order"),
        ]
        for path, text, fault in cases:
            with self.subTest(path=path):
                status, errors = self.run_check(dict(CLEAN, **{path: text}))
                self.assertEqual(status, 1)
                self.assertIn(fault, errors)

    def test_an_include_cycle_between_modules_fails_listing_each_edge(self):
        files = dict(CLEAN)
        files["game/low/low.cpp"] = '#include "game/low/low.h"\n#include "game/high/high.h"\n'
        status, errors = self.run_check(files)
        self.assertEqual(status, 1)
        self.assertIn("include cycle between game/high, game/low:", errors)
        self.assertIn("  game/high/high.h:2: game/high -> game/low (game/low/low.h)", errors)
        self.assertIn("  game/low/low.cpp:2: game/low -> game/high (game/high/high.h)", errors)

    def test_an_order_that_cannot_be_read_is_its_own_failure(self):
        cases = [
            ("# no block\n", "no ```layers block"),
            ("```layers\ngame/low\n", "is not closed"),
            ("```layers\ngame/low\ngame/low\n```\n", "game/low is listed twice"),
            ("```layers\ngame\n```\n", "'game' is not a module"),
        ]
        for order, problem in cases:
            with self.subTest(order=order):
                status, errors = self.run_check(CLEAN, order)
                self.assertEqual(status, 2)
                self.assertIn(problem, errors)


if __name__ == "__main__":
    unittest.main()
