#!/usr/bin/env python3
"""Prints the mode a browser draws a page in, from its doctype: quirks, almost standards or
standards. ./dev pages puts it on each sheet, so a sheet says what the browser was asked to do.
The rules are the browsers' own: which public and system identifiers mean quirks."""
import re
import sys

QUIRKS_PREFIXES = (
    "+//silmaril//dtd html pro v0r11 19970101//",
    "-//as//dtd html 3.0 aswedit + extensions//",
    "-//advasoft ltd//dtd html 3.0 aswedit + extensions//",
    "-//ietf//dtd html 2.0 level 1//", "-//ietf//dtd html 2.0 level 2//",
    "-//ietf//dtd html 2.0 strict level 1//", "-//ietf//dtd html 2.0 strict level 2//",
    "-//ietf//dtd html 2.0 strict//", "-//ietf//dtd html 2.0//", "-//ietf//dtd html 2.1e//",
    "-//ietf//dtd html 3.0//", "-//ietf//dtd html 3.2 final//", "-//ietf//dtd html 3.2//",
    "-//ietf//dtd html 3//", "-//ietf//dtd html level 0//", "-//ietf//dtd html level 1//",
    "-//ietf//dtd html level 2//", "-//ietf//dtd html level 3//",
    "-//ietf//dtd html strict level 0//", "-//ietf//dtd html strict level 1//",
    "-//ietf//dtd html strict level 2//", "-//ietf//dtd html strict level 3//",
    "-//ietf//dtd html strict//", "-//ietf//dtd html//",
    "-//metrius//dtd metrius presentational//",
    "-//microsoft//dtd internet explorer 2.0 html strict//",
    "-//microsoft//dtd internet explorer 2.0 html//",
    "-//microsoft//dtd internet explorer 2.0 tables//",
    "-//microsoft//dtd internet explorer 3.0 html strict//",
    "-//microsoft//dtd internet explorer 3.0 html//",
    "-//microsoft//dtd internet explorer 3.0 tables//",
    "-//netscape comm. corp.//dtd html//", "-//netscape comm. corp.//dtd strict html//",
    "-//o'reilly and associates//dtd html 2.0//",
    "-//o'reilly and associates//dtd html extended 1.0//",
    "-//o'reilly and associates//dtd html extended relaxed 1.0//",
    "-//sq//dtd html 2.0 hotmetal + extensions//",
    "-//softquad software//dtd hotmetal pro 6.0::19990601::extensions to html 4.0//",
    "-//softquad//dtd hotmetal pro 4.0::19971010::extensions to html 4.0//",
    "-//spyglass//dtd html 2.0 extended//", "-//sun microsystems corp.//dtd hotjava html//",
    "-//sun microsystems corp.//dtd hotjava strict html//",
    "-//w3c//dtd html 3 1995-03-24//", "-//w3c//dtd html 3.2 draft//",
    "-//w3c//dtd html 3.2 final//", "-//w3c//dtd html 3.2//", "-//w3c//dtd html 3.2s draft//",
    "-//w3c//dtd html 4.0 frameset//", "-//w3c//dtd html 4.0 transitional//",
    "-//w3c//dtd html experimental 19960712//", "-//w3c//dtd html experimental 970421//",
    "-//w3c//dtd w3 html//", "-//w3o//dtd w3 html 3.0//", "-//webtechs//dtd mozilla html 2.0//",
    "-//webtechs//dtd mozilla html//",
)
QUIRKS_PUBLIC = ("-//w3o//dtd w3 html strict 3.0//en//", "-/w3c/dtd html 4.0 transitional/en", "html")
QUIRKS_SYSTEM = "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd"
HTML401_LOOSE = ("-//w3c//dtd html 4.01 frameset//", "-//w3c//dtd html 4.01 transitional//")
XHTML_LOOSE = ("-//w3c//dtd xhtml 1.0 frameset//", "-//w3c//dtd xhtml 1.0 transitional//")

DOCTYPE = re.compile(
    r"<!doctype\s+([^\s>]+)"
    r"(?:\s+public\s*(?:\"([^\"]*)\"|'([^']*)'))?"
    r"(?:\s*(?:system\s*)?(?:\"([^\"]*)\"|'([^']*)'))?",
    re.IGNORECASE)


def mode(head: str) -> str:
    # Only comments, blanks and an XML declaration may stand before the doctype.
    rest = re.sub(r"^(?:\s+|<!--.*?-->|<\?.*?>)*", "", head, flags=re.DOTALL)
    m = DOCTYPE.match(rest)
    if not m or m.group(1).lower() != "html":
        return "quirks"
    public = m.group(2) if m.group(2) is not None else m.group(3)
    system = m.group(4) if m.group(4) is not None else m.group(5)
    pub = (public or "").lower()
    if system is not None and system.lower() == QUIRKS_SYSTEM:
        return "quirks"
    if public is not None:
        if pub in QUIRKS_PUBLIC or pub.startswith(QUIRKS_PREFIXES):
            return "quirks"
        if pub.startswith(HTML401_LOOSE):
            return "almost standards" if system is not None else "quirks"
        if pub.startswith(XHTML_LOOSE):
            return "almost standards"
    return "standards"


def main() -> int:
    if len(sys.argv) != 2:
        print("usage: doctype_mode.py PAGE", file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as f:
        head = f.read(4096).decode("latin-1")
    # A byte-order mark is not part of the page's text.
    head = head.removeprefix("\xef\xbb\xbf")
    print(mode(head))
    return 0


if __name__ == "__main__":
    sys.exit(main())
