#!/usr/bin/env python3
"""Checks the include graph between modules against the module order in docs/ARCHITECTURE.md.

A module is a folder one level under engine/, game/, sdk/, platform/ or apps/ (engine/core,
game/flow, platform/desktop, apps/liftshot). Every quoted #include of another module's file is an
edge. The order is the ```layers block of docs/ARCHITECTURE.md: one layer per line, top first,
each line the modules of that layer; "(only a/b c/d)" after a module lets only those modules
include it. A module may include the modules of the layers below its own and no other.

Faults, each printed with the file and line that cause it: a module of the tree that the order
does not list, an include cycle between modules, an include of a module of the same layer or of
a layer above, an include of a module that names who may use it and not this one.
Exit status 0 when the tree keeps the order, 1 on faults, 2 when the order cannot be read.
"""
import argparse
import os
import re
import sys

ROOTS = ("engine", "game", "sdk", "platform", "apps")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ONLY = re.compile(r"\(only\s+([^)]*)\)")


class OrderError(Exception):
    pass


def module_of(path):
    """The module a repository path belongs to, or None outside the checked roots."""
    parts = path.split("/")
    if len(parts) < 3 or parts[0] not in ROOTS:
        return None
    return parts[0] + "/" + parts[1]


def read_order(path):
    """Returns ({module: layer index, 0 the top}, {module: set of modules allowed to use it})."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise OrderError(f"{path}: cannot read the module order: {e.strerror}")
    try:
        start = lines.index("```layers")
    except ValueError:
        raise OrderError(f"{path}: no ```layers block holds the module order")
    layer_of, only = {}, {}
    layer = 0
    for number, line in enumerate(lines[start + 1 :], start + 2):
        if line.strip() == "```":
            return layer_of, only
        if not line.strip():
            continue
        for restriction in ONLY.finditer(line):
            users = restriction.group(1).split()
            module = line[: restriction.start()].split()[-1:]
            if not module or not users:
                raise OrderError(f"{path}:{number}: '(only ...)' must follow a module and name its users")
            only[module[0]] = set(users)
        for module in ONLY.sub(" ", line).split():
            if module_of(module + "/x") != module:
                raise OrderError(f"{path}:{number}: '{module}' is not a module (engine/core, game/flow, ...)")
            if module in layer_of:
                raise OrderError(f"{path}:{number}: {module} is listed twice")
            layer_of[module] = layer
        layer += 1
    raise OrderError(f"{path}: the ```layers block is not closed")


def read_includes(root):
    """Returns (the modules of the tree, [(file, line, included path, from module, to module)])."""
    modules, edges = set(), []
    for top in ROOTS:
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                source = module_of(path)
                if source is None:
                    continue
                modules.add(source)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = module_of(match.group(1))
                        if target and target != source:
                            edges.append((path, number, match.group(1), source, target))
    return modules, edges


def find_cycles(edges):
    """The sets of modules that include each other (strongly connected, more than one), sorted."""
    graph = {}
    for _, _, _, source, target in edges:
        graph.setdefault(source, set()).add(target)
        graph.setdefault(target, set())
    index, low, stack, on_stack, cycles = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for succ in sorted(graph[node]):
            if succ not in index:
                visit(succ)
                low[node] = min(low[node], low[succ])
            elif succ in on_stack:
                low[node] = min(low[node], index[succ])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                cycles.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(cycles)


def check(root, order_path):
    """Returns the list of fault lines for the tree at root."""
    layer_of, only = read_order(order_path)
    modules, edges = read_includes(root)
    faults = []
    for module in sorted(modules - set(layer_of)):
        faults.append(f"{module}: not in the module order of {order_path}")
    for cycle in find_cycles(edges):
        members = set(cycle)
        faults.append("include cycle between " + ", ".join(cycle) + ":")
        seen = set()
        for path, number, included, source, target in edges:
            if source in members and target in members and (source, target) not in seen:
                seen.add((source, target))
                faults.append(f"  {path}:{number}: {source} -> {target} ({included})")
    for path, number, included, source, target in edges:
        if source not in layer_of or target not in layer_of:
            if target not in layer_of:
                faults.append(f"{path}:{number}: includes {included} of {target}, which the order does not list")
            continue
        if layer_of[target] <= layer_of[source]:
            where = "the same layer as" if layer_of[target] == layer_of[source] else "a layer above"
            faults.append(f"{path}:{number}: includes {included}: {target} is in {where} {source}")
        elif target in only and source not in only[target]:
            users = " ".join(sorted(only[target]))
            faults.append(f"{path}:{number}: includes {included}: only {users} may include {target}")
    return faults, len(modules), len(edges)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the source tree (default: this repository)")
    parser.add_argument("--order", help="the file with the ```layers block (default: ROOT/docs/ARCHITECTURE.md)")
    args = parser.parse_args(argv)
    root = os.path.normpath(args.root)
    order = args.order or os.path.join(root, "docs", "ARCHITECTURE.md")
    try:
        faults, module_count, edge_count = check(root, order)
    except OrderError as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} faults in the module layers", file=sys.stderr)
        return 1
    print(f"check_layers: {module_count} modules, {edge_count} includes between modules, all downward")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
