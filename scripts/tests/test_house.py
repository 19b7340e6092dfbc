# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The house check refuses a room that reaches another room, the shell or the menus, and a shell
or menu file that reaches a room or the host, and code above the engine that asks for the current
runtime, and a constant not named in PascalCase."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from check_house import check  # noqa: E402


class HouseCheck(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        return root

    def test_walls(self):
        cases = [
            ("activities/bath/Bath.cpp", '#include "engine/display/Clip.h"\n#include "kit/Data.h"\n'
                                         '#include "activities/bath/Bath.h"\n#include <vector>\n', 0),
            ("activities/bath/Bath.cpp", '#include "activities/farm/Farm.h"\n', 1),
            ("activities/bath/Bath.cpp", '#include "shell/MainClass.h"\n', 1),
            ("activities/bath/Bath.cpp", '  #  include "menus/Settings.h"\n', 1),
            ("kit/Thing.cpp", '#include "shell/MainClass.h"\n', 1),
            ("kit/Thing.cpp", '#include "activities/Catalogue.h"\n', 1),
            ("engine/Thing.cpp", '#include "kit/Data.h"\n', 1),
            ("shell/Main.cpp", '#include "activities/Catalogue.h"\n#include "kit/Data.h"\n', 0),
            ("menus/Hub.cpp", '#include "activities/bath/Bath.h"\n', 1),
            # Angle includes are the house's too; system headers are not checked.
            ("shell/Main.cpp", '#include <host/App.h>\n', 1),
            ("shell/Main.cpp", '#include "host/Registration.h"\n', 1),
            ("menus/Hub.cpp", '#include <activities/Rooms.h>\n', 1),
            ("shell/Main.cpp", '#include "activities/farm/FarmHolder.h"\n', 1),
            ("activities/bath/Bath.cpp", '#include<activities/farm/Farm.h>\n', 1),
            ("engine/Thing.cpp", '#include <vector>\n#include <gtest/gtest.h>\n#include <cairo.h>\n', 0),
            # Above the engine the runtime comes from the clip or scope, never the latest one.
            ("kit/Sounds.cpp", 'Runtime* rt = Runtime::currentOrNull();\n', 1),
            ("menus/Hub.cpp", 'auto& rt = Runtime::current ();\n', 1),
            ("activities/bath/Bath.cpp", 'if (Runtime* rt = runtime()) rt->trace();\n', 0),
            ("shell/Main.cpp", '// not Runtime::current(): the clip knows its own\n', 0),
            ("engine/time/Scope.cpp", 'rt_(rt ? rt : Runtime::currentOrNull())\n', 0),
            ("host/App.cpp", 'Runtime::current().tick();\n', 0),
            # Constants are PascalCase wherever they are declared; functions and variables are not.
            ("engine/Thing.h", 'inline constexpr int MaxDepth = 64;\nstatic constexpr std::array<int, 2> Pair{{1, 2}};\n'
                               'constexpr double area(double w) { return w * w; }\nif constexpr (Rewarded) x();\n'
                               'const double lowerLimit = left + 350;\nstatic const std::string prefix = "x";\n', 0),
            ("activities/bubbles/Ball.h", '    static constexpr int NUM_COLORS = 10;\n', 1),
            ("menus/Hub.h", '    static constexpr double upperSnapToLimit = -150;\n', 1),
            ("engine/Thing.cpp", '    constexpr std::size_t FEW = 12;\n', 1),
            ("shell/Main.cpp", 'inline constexpr const char* kRootClass = "MainClass";\n', 1),
            ("engine/Thing.cpp", '// constexpr int old_name = 1; (a comment)\n', 0),
        ]
        for path, text, faults in cases:
            with self.subTest(path=path, text=text):
                found = check(self.tree({path: text}))
                self.assertEqual(len(found), faults, found)
                if found:
                    self.assertIn(path + ":", found[0])


if __name__ == "__main__":
    unittest.main()
