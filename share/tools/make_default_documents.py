#!/usr/bin/env python3
"""Writes the starting documents that every new chapter begins from.

    python3 share/tools/make_default_documents.py [OUTPUT_FOLDER]

OUTPUT_FOLDER defaults to share/data/defaults next to this script's folder.
Each document holds the same two paragraphs: a heading "Chapter" and an
empty paragraph below it, where the writer starts typing.

Only the standard library is used. The docx and odt packages are written
with a fixed timestamp and a fixed entry order, so running the script again
gives byte-identical files and a clean git diff.
"""

import os
import sys
import zipfile

TITLE = "Chapter"

# Zip entries need a date; a fixed one keeps the output reproducible.
FIXED_DATE = (2024, 1, 1, 0, 0, 0)


def make_txt() -> bytes:
    # Heading line, then an empty line to write below it.
    return (TITLE + "\n\n").encode("utf-8")


def make_rtf() -> bytes:
    # Style 0 is Normal, style 1 Heading 1, so word processors show the
    # heading in their style list instead of as directly formatted text.
    lines = [
        r"{\rtf1\ansi\ansicpg1252\deff0\deflang1033",
        r"{\fonttbl{\f0\froman\fcharset0 Liberation Serif;}"
        r"{\f1\fswiss\fcharset0 Liberation Sans;}}",
        r"{\stylesheet{\s0\ql\sa120\f0\fs24 Normal;}"
        r"{\s1\ql\sb240\sa120\keepn\outlinelevel0\f1\fs32\b"
        r" \sbasedon0\snext0 Heading 1;}}",
        r"{\info{\title Chapter}}",
        r"\paperw11906\paperh16838\margl1417\margr1417\margt1417\margb1417",
        r"\pard\plain\s1\ql\sb240\sa120\keepn\outlinelevel0\f1\fs32\b "
        + TITLE + r"\par",
        r"\pard\plain\s0\ql\sa120\f0\fs24\par",
        r"}",
    ]
    return ("\n".join(lines) + "\n").encode("ascii")


XML_HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'


def docx_parts() -> list:
    content_types = XML_HEAD + (
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/'
        'content-types">'
        '<Default Extension="rels" ContentType="application/'
        'vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/word/document.xml" ContentType="application/'
        'vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
        '<Override PartName="/word/styles.xml" ContentType="application/'
        'vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>'
        '<Override PartName="/docProps/core.xml" ContentType="application/'
        'vnd.openxmlformats-package.core-properties+xml"/>'
        '<Override PartName="/docProps/app.xml" ContentType="application/'
        'vnd.openxmlformats-officedocument.extended-properties+xml"/>'
        '</Types>')

    package_rels = XML_HEAD + (
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/'
        '2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/'
        'officeDocument/2006/relationships/officeDocument" '
        'Target="word/document.xml"/>'
        '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/'
        'package/2006/relationships/metadata/core-properties" '
        'Target="docProps/core.xml"/>'
        '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/'
        'officeDocument/2006/relationships/extended-properties" '
        'Target="docProps/app.xml"/>'
        '</Relationships>')

    document_rels = XML_HEAD + (
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/'
        '2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/'
        'officeDocument/2006/relationships/styles" Target="styles.xml"/>'
        '</Relationships>')

    w = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'

    document = XML_HEAD + (
        '<w:document ' + w + '>'
        '<w:body>'
        '<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr>'
        '<w:r><w:t>' + TITLE + '</w:t></w:r></w:p>'
        '<w:p/>'
        '<w:sectPr>'
        '<w:pgSz w:w="11906" w:h="16838"/>'
        '<w:pgMar w:top="1417" w:right="1417" w:bottom="1417" w:left="1417"'
        ' w:header="708" w:footer="708" w:gutter="0"/>'
        '</w:sectPr>'
        '</w:body>'
        '</w:document>')

    styles = XML_HEAD + (
        '<w:styles ' + w + '>'
        '<w:docDefaults>'
        '<w:rPrDefault><w:rPr>'
        '<w:rFonts w:ascii="Liberation Serif" w:hAnsi="Liberation Serif"'
        ' w:cs="Liberation Serif"/>'
        '<w:sz w:val="24"/><w:szCs w:val="24"/><w:lang w:val="en-US"/>'
        '</w:rPr></w:rPrDefault>'
        '<w:pPrDefault><w:pPr><w:spacing w:after="120"/></w:pPr>'
        '</w:pPrDefault>'
        '</w:docDefaults>'
        '<w:style w:type="paragraph" w:default="1" w:styleId="Normal">'
        '<w:name w:val="Normal"/><w:qFormat/>'
        '</w:style>'
        '<w:style w:type="paragraph" w:styleId="Heading1">'
        '<w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>'
        '<w:next w:val="Normal"/><w:qFormat/>'
        '<w:pPr><w:keepNext/><w:spacing w:before="240" w:after="120"/>'
        '<w:outlineLvl w:val="0"/></w:pPr>'
        '<w:rPr><w:rFonts w:ascii="Liberation Sans" w:hAnsi="Liberation Sans"'
        ' w:cs="Liberation Sans"/>'
        '<w:b/><w:bCs/><w:sz w:val="32"/><w:szCs w:val="32"/></w:rPr>'
        '</w:style>'
        '</w:styles>')

    core = XML_HEAD + (
        '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/'
        'package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/">'
        '<dc:title>' + TITLE + '</dc:title>'
        '</cp:coreProperties>')

    app = XML_HEAD + (
        '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/'
        '2006/extended-properties">'
        '<Application>Quillnest</Application>'
        '</Properties>')

    return [
        ("[Content_Types].xml", content_types),
        ("_rels/.rels", package_rels),
        ("word/document.xml", document),
        ("word/_rels/document.xml.rels", document_rels),
        ("word/styles.xml", styles),
        ("docProps/core.xml", core),
        ("docProps/app.xml", app),
    ]


ODT_MIMETYPE = "application/vnd.oasis.opendocument.text"

ODF_NS = (
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:'
    'xsl-fo-compatible:1.0" '
    'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" '
    'xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" '
    'office:version="1.3"')


def odt_parts() -> list:
    manifest = XML_HEAD + (
        '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:'
        'opendocument:xmlns:manifest:1.0" manifest:version="1.3">'
        '<manifest:file-entry manifest:full-path="/" manifest:version="1.3"'
        ' manifest:media-type="' + ODT_MIMETYPE + '"/>'
        '<manifest:file-entry manifest:full-path="content.xml"'
        ' manifest:media-type="text/xml"/>'
        '<manifest:file-entry manifest:full-path="styles.xml"'
        ' manifest:media-type="text/xml"/>'
        '<manifest:file-entry manifest:full-path="meta.xml"'
        ' manifest:media-type="text/xml"/>'
        '</manifest:manifest>')

    content = XML_HEAD + (
        '<office:document-content ' + ODF_NS + '>'
        '<office:body><office:text>'
        '<text:h text:style-name="Heading_20_1" text:outline-level="1">'
        + TITLE + '</text:h>'
        '<text:p text:style-name="Standard"/>'
        '</office:text></office:body>'
        '</office:document-content>')

    styles = XML_HEAD + (
        '<office:document-styles ' + ODF_NS + '>'
        '<office:font-face-decls>'
        '<style:font-face style:name="Liberation Serif"'
        ' svg:font-family="&apos;Liberation Serif&apos;"'
        ' style:font-family-generic="roman"/>'
        '<style:font-face style:name="Liberation Sans"'
        ' svg:font-family="&apos;Liberation Sans&apos;"'
        ' style:font-family-generic="swiss"/>'
        '</office:font-face-decls>'
        '<office:styles>'
        '<style:default-style style:family="paragraph">'
        '<style:text-properties style:font-name="Liberation Serif"'
        ' fo:font-size="12pt" fo:language="en" fo:country="US"/>'
        '</style:default-style>'
        '<style:style style:name="Standard" style:family="paragraph"'
        ' style:class="text">'
        '<style:paragraph-properties fo:margin-top="0cm"'
        ' fo:margin-bottom="0.21cm"/>'
        '</style:style>'
        '<style:style style:name="Heading_20_1" style:display-name="Heading 1"'
        ' style:family="paragraph" style:parent-style-name="Standard"'
        ' style:next-style-name="Standard" style:default-outline-level="1"'
        ' style:class="text">'
        '<style:paragraph-properties fo:margin-top="0.42cm"'
        ' fo:margin-bottom="0.21cm" fo:keep-with-next="always"/>'
        '<style:text-properties style:font-name="Liberation Sans"'
        ' fo:font-size="16pt" fo:font-weight="bold"/>'
        '</style:style>'
        '</office:styles>'
        '<office:automatic-styles>'
        '<style:page-layout style:name="pm1">'
        '<style:page-layout-properties fo:page-width="21cm"'
        ' fo:page-height="29.7cm" fo:margin-top="2.5cm"'
        ' fo:margin-bottom="2.5cm" fo:margin-left="2.5cm"'
        ' fo:margin-right="2.5cm"/>'
        '</style:page-layout>'
        '</office:automatic-styles>'
        '<office:master-styles>'
        '<style:master-page style:name="Standard"'
        ' style:page-layout-name="pm1"/>'
        '</office:master-styles>'
        '</office:document-styles>')

    meta = XML_HEAD + (
        '<office:document-meta ' + ODF_NS + '>'
        '<office:meta>'
        '<meta:generator>Quillnest</meta:generator>'
        '<dc:title>' + TITLE + '</dc:title>'
        '</office:meta>'
        '</office:document-meta>')

    return [
        ("META-INF/manifest.xml", manifest),
        ("content.xml", content),
        ("styles.xml", styles),
        ("meta.xml", meta),
    ]


def zip_entry(name: str, compress: int) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, date_time=FIXED_DATE)
    info.compress_type = compress
    info.create_system = 3  # Unix, so the permission bits below are read
    info.external_attr = 0o644 << 16
    return info


def write_package(path: str, parts: list, mimetype: str = None) -> None:
    with zipfile.ZipFile(path, "w") as archive:
        if mimetype is not None:
            # ODF readers identify the package by this entry: it must come
            # first and be stored uncompressed, without extra fields.
            archive.writestr(zip_entry("mimetype", zipfile.ZIP_STORED),
                             mimetype.encode("ascii"))
        for name, text in parts:
            archive.writestr(zip_entry(name, zipfile.ZIP_DEFLATED),
                             text.encode("utf-8"))


def main() -> int:
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, os.pardir, "data", "defaults")
    out = os.path.normpath(out)
    os.makedirs(out, exist_ok=True)

    with open(os.path.join(out, "1.txt"), "wb") as f:
        f.write(make_txt())
    with open(os.path.join(out, "1.rtf"), "wb") as f:
        f.write(make_rtf())
    write_package(os.path.join(out, "1.docx"), docx_parts())
    write_package(os.path.join(out, "1.odt"), odt_parts(), ODT_MIMETYPE)

    for name in ("1.txt", "1.rtf", "1.docx", "1.odt"):
        print(os.path.join(out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
