"""Orca as its own program, with its debug log written line by line: the cases read the log while Orca runs,
and Orca's own buffer would hold back the last lines until it has written kilobytes more.
    run_orca.py DEBUG_LOG ORCA [ORCA'S OPTIONS...]
"""

import builtins
import os
import runpy
import sys
import types

debug, opened = sys.argv[1], builtins.open


def line_buffered(file, mode="r", *args, **kwargs):
    if file == debug and not args and "buffering" not in kwargs:
        return opened(file, mode, 1, **kwargs)
    return opened(file, mode, *args, **kwargs)


builtins.open = line_buffered
# Orca names its process "orca", and an Orca started with --replace ends every process of that name
# its user has, even in another PID namespace's desktop: the user's own screen reader, or the Orca of
# a test run beside this one. Under its interpreter's name this Orca is ended by none of them.
title = types.ModuleType("setproctitle")
title.setproctitle = lambda name: None
sys.modules["setproctitle"] = title
sys.argv = sys.argv[2:]
# Orca's folder first on the path, as when Orca is started itself: this folder's modules (orca.py among
# them) would stand in for Orca's own.
sys.path[0] = os.path.dirname(os.path.abspath(sys.argv[0]))
runpy.run_path(sys.argv[0], run_name="__main__")
