#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Prints the accessibility tree of one application as screen readers see it:
one line per node, depth, role, name and description separated by tabs."""
import sys

import pyatspi


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def walk(node, depth, out):
    if depth > 12:
        return
    try:
        out.append("%d\t%s\t%s\t%s" % (depth, node.getRoleName(), clean(node.name), clean(node.description)))
        children = list(node)
    except Exception:  # a node that went away while being read
        return
    for child in children:
        if child is not None:
            walk(child, depth + 1, out)


def main():
    wanted = sys.argv[1]
    out = []
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == wanted:
            walk(application, 0, out)
    print("\n".join(out))


main()
