#!/usr/bin/env python3
"""Fills the Spanish and English .ts files from src/i18n/glossario*.tsv.

Workflow for new texts: cmake --build build --target update_translations (lupdate), add the
new Portuguese texts with their translations to the glossary, run this script, commit both.
The glossary is tab-separated: Portuguese source, Spanish, English ("\\n" stands for a line break).
"""
import csv
import pathlib
import sys
import xml.etree.ElementTree as ET

raiz = pathlib.Path(__file__).resolve().parent.parent / "src" / "i18n"
glossario = {}
for arquivo in sorted(raiz.glob("glossario*.tsv")):
    with open(arquivo, encoding="utf-8") as f:
        for linha in csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            if not linha or linha[0].startswith("#"):
                continue
            pt, es, en = (c.replace("\\r", "\r").replace("\\n", "\n") for c in linha[:3])
            glossario[pt] = {"es": es, "en": en}

def texto(elemento):
    """The text of a <source>, with the <byte value="xd"/> elements lupdate writes for CR."""
    partes = [elemento.text or ""]
    for filho in elemento:
        if filho.tag == "byte":
            partes.append(chr(int(filho.get("value")[1:], 16)))
        partes.append(filho.tail or "")
    return "".join(partes)


def escrever(elemento, valor):
    """Writes a translation, CR characters as <byte value="xd"/> (XML readers drop a raw CR)."""
    for filho in list(elemento):
        elemento.remove(filho)
    pedacos = valor.split("\r")
    elemento.text = pedacos[0]
    for pedaco in pedacos[1:]:
        byte = ET.SubElement(elemento, "byte", value="xd")
        byte.tail = pedaco


faltando = set()
for idioma in ("es", "en"):
    caminho = raiz / f"expedicao_{idioma}.ts"
    arvore = ET.parse(caminho)
    for msg in arvore.getroot().iter("message"):
        fonte = texto(msg.find("source"))
        traducao = msg.find("translation")
        if fonte in glossario:
            escrever(traducao, glossario[fonte][idioma])
            traducao.attrib.pop("type", None)
        else:
            faltando.add(fonte)
    with open(caminho, "wb") as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        arvore.write(f, encoding="utf-8", xml_declaration=False)
        f.write(b"\n")

for fonte in sorted(faltando):
    print(f"sem tradução: {fonte!r}", file=sys.stderr)
sys.exit(1 if faltando else 0)
