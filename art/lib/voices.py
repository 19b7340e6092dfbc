# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""The spoken prompts: one voice file per prompt and language, made at build time by the
speech synthesiser espeak-ng and compressed to Ogg Vorbis by oggenc, as
<out>/voices/<lang>/<key>.ogg (English as voices/en/). A recording in
art/voices/<lang>/<key>.ogg replaces the generated file of the same name (docs/voices.md).

Files are cached by what makes them (the tools' versions, the voice, the text) in a folder
shared by the build trees, so only a changed or new prompt is synthesised again; the rest
are linked or copied from the cache."""

import hashlib
import json
import os
import shutil
import subprocess
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

from lib import catalogues

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RECORDED = os.path.join(HERE, "voices")
# espeak-ng's voice for each language, and its speed in words a minute: slower than its
# default 175, as one speaks to a small child.
ESPEAK_VOICES = {"en": "en-gb", "de": "de", "fr": "fr-fr", "es": "es", "it": "it", "pt_BR": "pt-br",
                 "nl": "nl", "pl": "pl"}
SPEED = 140
PITCH = 60
OGG_QUALITY = "0"  # speech: about 10 KB a second-long prompt


def tool_versions():
    """What the cache key needs to know of the tools; a missing tool stops the build."""
    out = []
    for tool, arg in (("espeak-ng", "--version"), ("oggenc", "--version")):
        if shutil.which(tool) is None:
            raise SystemExit(f"art: the voices need {tool} (scripts/deps.sh installs it)")
        out.append(subprocess.run([tool, arg], capture_output=True, text=True).stdout.strip())
    return "\n".join(out)


def spoken_messages(docs):
    """(voice key, context, message) of every spoken text of the documents, once each."""
    found = {}

    def walk(node):
        if isinstance(node, dict):
            if node.get("type") == "text" and "voice" in node:
                if "args" in node:
                    raise SystemExit(f'art: the spoken text {node["text"]!r} has fields; a prompt must be one message')
                message = node["text"].strip()
                found.setdefault(node["voice"], (node.get("context", ""), message))
            for v in node.values():
                walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)

    for doc in docs:
        walk(doc)
    return {key: ctx_msg for key, ctx_msg in sorted(found.items())}


def spoken_text(translation, context, message):
    said = translation.pgettext(context, message) if context else translation.gettext(message)
    # Line breaks are layout; the voice reads on.
    return " ".join(said.split())


def synthesise(job):
    """Makes one voice file into the cache (if it is not there) and returns its cache path."""
    cache_file, voice, text = job
    if os.path.exists(cache_file):
        return cache_file
    with tempfile.TemporaryDirectory() as tmp:
        wav, ogg = os.path.join(tmp, "v.wav"), os.path.join(tmp, "v.ogg")
        # The text goes in as an argument list item, never through a shell.
        subprocess.run(["espeak-ng", "-v", voice, "-s", str(SPEED), "-p", str(PITCH), "-w", wav, "--", text],
                       check=True, capture_output=True)
        subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-o", ogg, wav], check=True, capture_output=True)
        # Named per process and thread: two builds at once, or two jobs of one build for the
        # same text, each write a whole file of their own before the rename.
        part = f"{cache_file}.{os.getpid()}.{threading.get_ident()}.part"
        shutil.copyfile(ogg, part)
        os.replace(part, cache_file)
    return cache_file


def place(source, target):
    """The cached file at target: a hard link where the file system allows, else a copy."""
    if os.path.exists(target):
        os.remove(target)
    try:
        os.link(source, target)
    except OSError:
        shutil.copyfile(source, target)


def build_voices(out, cache_dir, jobs):
    """Writes every prompt's voice in every language for the documents in out; returns the
    number of files."""
    docs = []
    for name in sorted(os.listdir(out)):
        if name.endswith(".json"):
            with open(os.path.join(out, name), encoding="utf-8") as f:
                docs.append(json.load(f))
    prompts = spoken_messages(docs)
    versions = tool_versions()
    os.makedirs(cache_dir, exist_ok=True)
    languages = ["en"] + catalogues.LANGUAGES
    work, targets = [], []
    index = ["key\tlanguage\ttext"]
    for lang in languages:
        translation = catalogues.translations(out, lang) if lang != "en" else None
        lang_dir = os.path.join(out, "voices", lang)
        os.makedirs(lang_dir, exist_ok=True)
        for key, (context, message) in prompts.items():
            text = spoken_text(translation, context, message) if translation else " ".join(message.split())
            index.append(f"{key}\t{lang}\t{text}")
            target = os.path.join(lang_dir, key + ".ogg")
            recorded = os.path.join(RECORDED, lang, key + ".ogg")
            if os.path.isfile(recorded):
                targets.append((recorded, target))
                continue
            digest = hashlib.sha256("\0".join([versions, ESPEAK_VOICES[lang], str(SPEED), str(PITCH), OGG_QUALITY,
                                               text]).encode("utf-8")).hexdigest()
            cache_file = os.path.join(cache_dir, digest + ".ogg")
            work.append((cache_file, ESPEAK_VOICES[lang], text))
            targets.append((cache_file, target))
        wanted = {key + ".ogg" for key in prompts}
        for f in os.listdir(lang_dir):
            if f not in wanted:
                os.remove(os.path.join(lang_dir, f))
    # Prompts that say the same words share one cache file: each is made once, as two threads
    # making the same file would race on its partial copy.
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        list(pool.map(synthesise, sorted(set(work))))
    for source, target in targets:
        place(source, target)
    with open(os.path.join(out, "voices", "prompts.tsv"), "w", encoding="utf-8") as f:
        f.write("\n".join(index) + "\n")
    return len(targets)
