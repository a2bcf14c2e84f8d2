#!/usr/bin/env python3
"""Writes resources/data/countries.xml, the built-in reference data: the
character-set groups with their code pages and charset labels, the top-level
domains, the language tags and the United States states with their cities.

Sources (Debian packages; not needed to build the program, only to remake
this file):
  publicsuffix          /usr/share/publicsuffix/public_suffix_list.dat
                        (the ICANN section's top-level domains)
  iso-codes             /usr/share/iso-codes/json/ (country, state and
                        language names, state codes)
  locales               /usr/share/i18n/SUPPORTED (language-region tags)
  idn2                  the idn2 command (A-labels of internationalised TLDs)
  libgweather-4-common  /usr/share/libgweather-4/Locations.xml (US cities)

Run:  python3 scripts/make-countries.py > resources/data/countries.xml
"""
import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

PSL = "/usr/share/publicsuffix/public_suffix_list.dat"
ISO = "/usr/share/iso-codes/json/"
SUPPORTED = "/usr/share/i18n/SUPPORTED"
GWEATHER = "/usr/share/libgweather-4/Locations.xml"

# Character-set groups: code, name, then each code page with its labels.
# Labels are the WHATWG Encoding Standard's, mapped as browsers map them
# (latin1 and us-ascii read as windows-1252, iso-8859-9 as windows-1254,
# tis-620 and iso-8859-11 as windows-874, gb2312 as gbk); only code pages the
# program converts are listed.
GROUPS = [
    ("unicode", "Unicode", [
        (65001, "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"),
        (1200, "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le"),
    ]),
    ("western", "Western", [
        (1252, "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100"
               " iso8859-1 iso88591 iso_8859-1 iso_8859-1:1987 l1 latin1 us-ascii"
               " windows-1252 x-cp1252"),
        (28605, "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"),
        (28604, "iso-8859-14 iso8859-14 iso885914"),
        (28600, "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"),
        (28593, "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3"
                " iso_8859-3:1988 l3 latin3"),
    ]),
    ("central-european", "Central European", [
        (1250, "cp1250 windows-1250 x-cp1250"),
        (28592, "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2"
                " iso_8859-2:1987 l2 latin2"),
    ]),
    ("cyrillic", "Cyrillic", [
        (1251, "cp1251 windows-1251 x-cp1251"),
        (20866, "cskoi8r koi koi8 koi8-r koi8_r"),
        (21866, "koi8-ru koi8-u"),
        (28595, "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595"
                " iso_8859-5 iso_8859-5:1988"),
    ]),
    ("greek", "Greek", [
        (1253, "cp1253 windows-1253 x-cp1253"),
        (28597, "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126"
                " iso8859-7 iso88597 iso_8859-7 iso_8859-7:1987 sun_eu_greek"),
    ]),
    ("turkish", "Turkish", [
        (1254, "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9"
               " iso_8859-9:1989 l5 latin5 windows-1254 x-cp1254"),
    ]),
    ("hebrew", "Hebrew", [
        (1255, "cp1255 windows-1255 x-cp1255"),
        (28598, "csiso88598e csiso88598i csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e"
                " iso-8859-8-i iso-ir-138 iso8859-8 iso88598 iso_8859-8 iso_8859-8:1988"
                " logical visual"),
    ]),
    ("arabic", "Arabic", [
        (1256, "cp1256 windows-1256 x-cp1256"),
        (28596, "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114"
                " iso-8859-6 iso-8859-6-e iso-8859-6-i iso-ir-127 iso8859-6 iso88596"
                " iso_8859-6 iso_8859-6:1987"),
    ]),
    ("baltic", "Baltic", [
        (1257, "cp1257 windows-1257 x-cp1257"),
        (28603, "iso-8859-13 iso8859-13 iso885913"),
        (28594, "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4"
                " iso_8859-4:1988 l4 latin4"),
    ]),
    ("vietnamese", "Vietnamese", [
        (1258, "cp1258 windows-1258 x-cp1258"),
    ]),
    ("thai", "Thai", [
        (874, "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"),
    ]),
    ("japanese", "Japanese", [
        (932, "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"),
        (51932, "cseucpkdfmtjapanese euc-jp x-euc-jp"),
        (50220, "csiso2022jp iso-2022-jp"),
    ]),
    ("chinese-simplified", "Chinese Simplified", [
        (936, "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58"
              " x-gbk"),
        (54936, "gb18030"),
    ]),
    ("chinese-traditional", "Chinese Traditional", [
        (950, "big5 big5-hkscs cn-big5 csbig5 x-x-big5"),
    ]),
    ("korean", "Korean", [
        (949, "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987"
              " ks_c_5601-1989 ksc5601 ksc_5601 windows-949"),
    ]),
]

# Country-code TLDs that are no ISO 3166-1 codes.
EXTRA_CC = {"ac": "Ascension Island", "eu": "European Union", "su": "Soviet Union",
            "uk": "United Kingdom"}
# The older generic TLDs, whose list entries name no operator.
LEGACY = {"aero": "Air transport", "arpa": "Infrastructure", "asia": "Asia-Pacific",
          "biz": "Business", "cat": "Catalan", "com": "Commercial", "coop": "Cooperatives",
          "edu": "US education", "gov": "US government", "info": "Information",
          "int": "International organizations", "jobs": "Employment", "mil": "US military",
          "mobi": "Mobile", "museum": "Museums", "name": "Individuals", "net": "Network",
          "org": "Organization", "post": "Postal services", "pro": "Professions",
          "tel": "Contact data", "travel": "Travel", "xxx": "Adult entertainment"}
RESERVED = {"test", "example", "invalid", "localhost", "local", "onion"}
# Older and newer codes of one language share an item.
ALIASES = {"he": "he|iw", "yi": "yi|ji", "id": "id|in", "nb": "nb|no"}
MERGED = {"iw", "ji", "in", "no"}


def load_json(name, key):
    with open(ISO + name, encoding="utf-8") as f:
        return json.load(f)[key]


def country_names():
    names = {c["alpha_2"].lower(): c.get("common_name", c["name"])
             for c in load_json("iso_3166-1.json", "3166-1")}
    names.update(EXTRA_CC)
    return names


def a_label(label):
    out = subprocess.run(["idn2", "--quiet", label], capture_output=True, text=True,
                         check=True)
    return out.stdout.strip()


def zones():
    """(domain, name) of every TLD of the ICANN section, list order."""
    countries = country_names()
    result, seen = [], set()
    comment = ""
    in_icann = False
    with open(PSL, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if "===BEGIN ICANN DOMAINS===" in line:
                in_icann = True
                continue
            if "===END ICANN DOMAINS===" in line:
                break
            if not in_icann:
                continue
            if line.startswith("//"):
                text = line[2:].strip()
                if re.match(r"^[^\s:]+\s.*:|^[^\s:]+ :", text):
                    comment = text
                continue
            if not line or "." in line or line[0] in "!*":
                continue
            tld = line.lower()
            if tld in RESERVED or tld in seen:
                continue
            seen.add(tld)
            name = zone_name(tld, comment, countries)
            result.append(("." + tld, name))
            if not tld.isascii():
                ace = a_label(tld)
                if ace not in seen:
                    seen.add(ace)
                    result.append(("." + ace, name))
    return result


def zone_name(tld, comment, countries):
    if tld.isascii() and len(tld) == 2:
        return countries.get(tld, tld.upper())
    m = re.search(r"\)\s*:\s*([A-Z]{2})\s*$", comment)
    if m and not tld.isascii():
        return countries.get(m.group(1).lower(), m.group(1))
    m = re.search(r":\s*\d{4}-\d{2}-\d{2}\s+(.+)$", comment)
    if m:
        return "Generic: " + m.group(1).strip()
    return "Generic: " + LEGACY.get(tld, tld)


def languages():
    """(code, name): ISO 639-1 codes, then glibc's language-region tags."""
    base = {}
    for lang in load_json("iso_639-2.json", "639-2"):
        if "alpha_2" in lang:
            base[lang["alpha_2"]] = lang["name"].split(";")[0].strip()
    regions = {c["alpha_2"].lower(): c.get("common_name", c["name"])
               for c in load_json("iso_3166-1.json", "3166-1")}
    result = [(ALIASES.get(code, code), name) for code, name in sorted(base.items())
              if code not in MERGED]
    tags = set()
    with open(SUPPORTED, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^([a-z]{2})_([A-Z]{2})[.@ ]", line)
            if m and m.group(1) in base:
                tags.add((m.group(1), m.group(2).lower()))
    for lang, region in sorted(tags):
        result.append((lang + "-" + region,
                       "%s (%s)" % (base[lang], regions.get(region, region.upper()))))
    return result


def us_states():
    """(name, code, cities) of the 50 states and the District of Columbia."""
    states = [(s["name"], s["code"][3:]) for s in load_json("iso_3166-2.json", "3166-2")
              if s["code"].startswith("US-") and s["type"] in ("State", "District")]
    cities = {}
    tree = ET.parse(GWEATHER)
    for country in tree.getroot().iter("country"):
        if country.findtext("iso-code") != "US":
            continue
        for state in country.iter("state"):
            name = state.findtext("_name")
            found = {c.findtext("_name").strip() for c in state.iter("city")
                     if c.findtext("_name")}
            cities.setdefault(name, set()).update(found)
    return [(name, code, sorted(cities.get(name, ()))) for name, code in
            sorted(states)]


def main():
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<COUNTRIES>"]
    for code, name, pages in GROUPS:
        out.append("  <item name=%s code=%s>" % (quoteattr(name), quoteattr(code)))
        for page, labels in pages:
            out.append('    <codepage value="%d">' % page)
            for label in labels.split():
                out.append("      <cname value=%s/>" % quoteattr(label))
            out.append("    </codepage>")
        out.append("  </item>")
    out.append("  <tld>")
    for domain, name in zones():
        out.append("    <zone zDomain=%s zName=%s/>" % (quoteattr(domain), quoteattr(name)))
    out.append("  </tld>")
    out.append("  <languages>")
    for code, name in languages():
        out.append("    <lcode code=%s lname=%s/>" % (quoteattr(code), quoteattr(name)))
    out.append("  </languages>")
    out.append("  <usageo>")
    for name, code, cities in us_states():
        out.append("    <state name=%s value=%s>" % (quoteattr(name), quoteattr(code)))
        for city in cities:
            out.append("      <city name=%s/>" % quoteattr(city))
        out.append("    </state>")
    out.append("  </usageo>")
    out.append("</COUNTRIES>")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
