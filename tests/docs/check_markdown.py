#!/usr/bin/env python3
"""Checks the project's Markdown files as a reader's browser would meet them: every code fence is closed, every
relative link and picture points at a file that exists, and every #anchor names a heading of its target page."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.').resolve()
pages = [p for p in root.rglob('*.md') if not any(part.startswith('build') or part.startswith('.') for part in p.relative_to(root).parts)]
link = re.compile(r'!?\[[^\]]*\]\(([^)\s]+)(?:\s+"[^"]*")?\)')


def slug(heading):
    # Headings become anchors as on the project's hosting: lower case, punctuation dropped, spaces to hyphens.
    text = re.sub(r'[`*_]', '', heading.strip().lower())
    text = re.sub(r'[^\w\- ]', '', text, flags=re.UNICODE)
    return text.replace(' ', '-')


def headings_and_text(page):
    headings, prose, open_fence = set(), [], None
    for number, line in enumerate(page.read_text(encoding='utf-8').split('\n'), 1):
        fence = re.match(r'^\s*(```+|~~~+)', line)
        if fence:
            if open_fence is None:
                open_fence = (fence.group(1)[0] * 3, number)
            elif line.strip().startswith(open_fence[0]) and line.strip().strip(open_fence[0][0]) == '':
                open_fence = None
            continue
        if open_fence is None:
            prose.append((number, line))
            m = re.match(r'^#{1,6}\s+(.*)', line)
            if m:
                headings.add(slug(m.group(1)))
    return headings, prose, open_fence


problems = []
anchors = {}
texts = {}
for page in pages:
    headings, prose, open_fence = headings_and_text(page)
    anchors[page] = headings
    texts[page] = prose
    if open_fence:
        problems.append(f'{page.relative_to(root)}:{open_fence[1]}: code fence never closed')
for page, prose in texts.items():
    for number, line in prose:
        for target in link.findall(re.sub(r'`[^`]*`', '', line)):
            if re.match(r'^[a-z]+:', target):
                continue  # addresses outside the project are not fetched here
            path, _, anchor = target.partition('#')
            dest = (page.parent / path).resolve() if path else page
            where = f'{page.relative_to(root)}:{number}'
            if not dest.exists():
                problems.append(f'{where}: {target} does not exist')
            elif anchor and dest.suffix == '.md' and anchor not in anchors.get(dest, set()):
                problems.append(f'{where}: {target} names no heading of {dest.relative_to(root)}')
for problem in problems:
    print(problem)
print(f'{len(pages)} pages checked, {len(problems)} problems')
sys.exit(1 if problems else 0)
