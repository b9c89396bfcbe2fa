#!/usr/bin/env python3
"""Builds the two help books of the KX-R10WLT Programming Software.

    OUTPUT/KX_R10WLT_E/   English book
    OUTPUT/KX_R10WLT_C/   Chinese (Simplified) book

The build runs it with the program folder as OUTPUT, so the books are staged
beside the program.

Each book holds index.html (the default topic), one page <topic>.html per
numeric help topic the program opens, a few named pages, and style.css.
The page texts live in tools/help/content_en.py and content_zh.py; this
script adds the common banner, the navigation line, the related-topics list
and the footer.

Inline markup in the page texts:
    [[3102]]          link to topic 3102 with that page's title
    [[3102|text]]     link with its own text
    [[index]]         link to the contents page

Usage: python3 tools/make_help.py OUTPUT
"""

import html
import os
import re
import runpy
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# (topic, parent, extra related topics). Siblings and the parent are added to
# the related list automatically; "index" is the contents page.
STRUCTURE = [
    ("100", "index", ["401", "402"]),
    ("101", "100", ["503"]),
    ("102", "100", ["104"]),
    ("103", "100", ["104"]),
    ("104", "100", []),
    ("105", "100", []),
    ("300", "index", ["3100"]),
    ("400", "index", ["501"]),
    ("401", "400", ["501", "troubleshooting"]),
    ("402", "400", ["501", "troubleshooting"]),
    ("403", "400", []),
    ("500", "index", []),
    ("501", "500", ["troubleshooting", "401"]),
    ("502", "500", []),
    ("503", "500", ["101"]),
    ("504", "500", ["903", "905", "3103"]),
    ("600", "index", []),
    ("601", "600", []),
    ("602", "600", []),
    ("603", "600", []),
    ("700", "index", []),
    ("701", "700", []),
    ("702", "700", []),
    ("800", "index", []),
    ("801", "800", []),
    ("802", "800", []),
    ("900", "index", ["3100", "504"]),
    ("901", "900", []),
    ("902", "900", []),
    ("903", "900", ["504"]),
    ("904", "900", []),
    ("905", "900", ["504"]),
    ("906", "900", []),
    ("907", "900", []),
    ("3100", "300", ["900", "3900"]),
    ("3101", "3100", []),
    ("3102", "3100", []),
    ("3103", "3100", ["504"]),
    ("3104", "3100", []),
    ("3105", "3100", []),
    ("3106", "3100", []),
    ("3107", "3100", []),
    ("3108", "3100", ["3300"]),
    ("3109", "3100", ["3300"]),
    ("3110", "3100", []),
    ("3111", "3100", []),
    ("3112", "3100", []),
    ("3113", "3100", ["3300"]),
    ("3114", "3100", []),
    ("3115", "3100", ["3500"]),
    ("3200", "300", ["3400"]),
    ("3300", "300", ["3113", "3600"]),
    ("3400", "300", ["3500", "3200"]),
    ("3500", "300", ["3115", "3400"]),
    ("3600", "300", ["3300"]),
    ("3700", "300", []),
    ("3800", "300", ["401"]),
    ("3900", "300", ["3100"]),
    ("troubleshooting", "index", ["501", "401", "402"]),
]

# Topics whose siblings are not listed automatically (long sibling lists).
NO_SIBLINGS = {"3100", "3200", "3300", "3400", "3500", "3600", "3700", "3800", "3900",
               "100", "300", "400", "500", "600", "700", "800", "900", "troubleshooting"}

PROGRAM = {"en": "KX-R10WLT Programming Software", "zh": "KX-R10WLT 写频软件"}
WORDS = {
    "en": {"help": "Help", "contents": "Contents", "related": "Related topics",
           "back": "Back to contents", "topic": "Topic"},
    "zh": {"help": "帮助", "contents": "目录", "related": "相关主题",
           "back": "返回目录", "topic": "主题"},
}


def load_content(lang):
    path = os.path.join(HERE, "help", "content_%s.py" % lang)
    mod = runpy.run_path(path)
    return mod["PAGES"], mod["INDEX"]


def page_file(topic):
    return "index.html" if topic == "index" else topic + ".html"


def expand_links(text, titles):
    def repl(m):
        target, _, label = m.group(1).partition("|")
        if target not in titles:
            raise SystemExit("unknown link target %r" % target)
        return '<a href="%s">%s</a>' % (page_file(target), label or html.escape(titles[target]))
    return re.sub(r"\[\[([^\]]+)\]\]", repl, text)


def build_book(lang, out_dir):
    pages, index = load_content(lang)
    w = WORDS[lang]
    titles = {t: pages[t][0] for t in pages}
    titles["index"] = index[0]
    parents = {t: p for t, p, _ in STRUCTURE}
    children = {}
    for t, p, _ in STRUCTURE:
        children.setdefault(p, []).append(t)
    missing = [t for t, _, _ in STRUCTURE if t not in pages]
    if missing:
        raise SystemExit("%s: pages missing: %s" % (lang, ", ".join(missing)))

    os.makedirs(out_dir, exist_ok=True)
    shutil.copyfile(os.path.join(HERE, "help", "style.css"), os.path.join(out_dir, "style.css"))

    def render(topic, title, body, related):
        trail = ['<a href="index.html">%s</a>' % w["contents"]]
        chain = []
        p = parents.get(topic)
        while p and p != "index":
            chain.insert(0, p)
            p = parents.get(p)
        for c in chain:
            trail.append('<a href="%s">%s</a>' % (page_file(c), html.escape(titles[c])))
        if topic != "index":
            trail.append(html.escape(title))
        out = []
        out.append("<!DOCTYPE html>")
        out.append('<html lang="%s">' % ("zh-CN" if lang == "zh" else "en"))
        out.append("<head>")
        out.append('<meta http-equiv="Content-Type" content="text/html; charset=utf-8">')
        out.append("<title>%s - %s</title>" % (html.escape(title), PROGRAM[lang]))
        out.append('<link rel="stylesheet" type="text/css" href="style.css">')
        out.append("</head>")
        out.append("<body>")
        out.append('<table width="100%%" cellspacing="0" cellpadding="6" border="0"><tr>'
                   '<td class="banner" bgcolor="#1f4f86"><font color="#ffffff">%s</font></td>'
                   '<td class="bannerright" bgcolor="#1f4f86" align="right">'
                   '<font color="#cfe0f3">%s</font></td></tr></table>' % (PROGRAM[lang], w["help"]))
        out.append('<p class="nav">%s</p>' % " &gt; ".join(trail))
        out.append("<h1>%s</h1>" % html.escape(title))
        out.append(expand_links(body.strip(), titles))
        if related:
            out.append("<h3>%s</h3>" % w["related"])
            out.append("<ul>")
            for r in related:
                out.append('<li><a href="%s">%s</a></li>' % (page_file(r), html.escape(titles[r])))
            out.append("</ul>")
        out.append("<hr>")
        foot = '<a href="index.html">%s</a>' % w["back"]
        if topic != "index" and topic.isdigit():
            foot += " &nbsp;|&nbsp; %s %s" % (w["topic"], topic)
        out.append('<p class="footer">%s &nbsp;|&nbsp; %s</p>' % (foot, PROGRAM[lang]))
        out.append("</body>")
        out.append("</html>")
        return "\n".join(out) + "\n"

    for topic, parent, extra in STRUCTURE:
        title, body = pages[topic]
        if topic in NO_SIBLINGS:
            # pages with sub-topics list them in their body; keep the list short
            candidates = [parent] + extra
        else:
            sibs = children.get(parent, [])
            if len(sibs) > 8:
                # long sibling lists: only the neighbours
                i = sibs.index(topic)
                sibs = sibs[max(0, i - 1):i + 2]
            candidates = [parent] + extra + sibs
        related = []
        for r in candidates:
            if r not in ("index", topic) and r not in related:
                related.append(r)
        with open(os.path.join(out_dir, page_file(topic)), "w", encoding="utf-8") as f:
            f.write(render(topic, title, body, related))

    with open(os.path.join(out_dir, "index.html"), "w", encoding="utf-8") as f:
        f.write(render("index", index[0], index[1], []))


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: make_help.py OUTPUT")
    build_book("en", os.path.join(sys.argv[1], "KX_R10WLT_E"))
    build_book("zh", os.path.join(sys.argv[1], "KX_R10WLT_C"))


if __name__ == "__main__":
    main()
