"""The system calls of a run traced by strace, counted as strace's
inject=SYSCALL:when=N counts them. The program under test marks the start of
the part to fault with a getppid() call."""
import re


def points_after_mark(log):
    """The calls logged after the getppid() mark, each with its number among
    all the logged calls of its name."""
    counts, points, marked = {}, [], False
    with open(log) as trace:
        for line in trace:
            match = re.match(r"(?:\d+\s+)?(\w+)\(", line)
            if not match:
                continue
            call = match.group(1)
            if call == "getppid":
                marked = True
                continue
            counts[call] = counts.get(call, 0) + 1
            if marked:
                points.append((call, counts[call]))
    return points
