"""The release archive, read as a user's unzip reads it: exactly Quenlo.EXE,
README.TXT and README-EN.TXT at its root, intact; the program identical to
the built one; the Japanese guide in code page 932 and the English one in
ASCII, both with CR LF line ends and both naming the archive's version, which
is the version resource's.

usage: ReleaseZipTest.py ZIP BUILT_EXE VERSION_H
"""
import os
import re
import sys
import unittest
import zipfile

ZIP, BUILT_EXE, VERSION_H = sys.argv[1:4]


def version_resource_numbers():
    with open(VERSION_H, encoding="utf-8") as header:
        text = header.read()
    return ".".join(re.search(r"#define QUENLO_VERSION_%s (\d+)" % part, text).group(1)
                    for part in ("MAJOR", "MINOR", "PATCH"))


class ReleaseZip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with zipfile.ZipFile(ZIP) as archive:
            cls.bad_member = archive.testzip()
            cls.names = archive.namelist()
            cls.members = {name: archive.read(name) for name in cls.names}

    def assertCrLfText(self, name):
        data = self.members[name]
        self.assertTrue(data.endswith(b"\r\n"), name + " does not end with CR LF")
        self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), name + " has a bare LF")
        self.assertEqual(data.count(b"\r"), data.count(b"\r\n"), name + " has a bare CR")

    def test_archive_is_named_by_the_version_resource(self):
        self.assertEqual("Quenlo-%s-win32.zip" % version_resource_numbers(), os.path.basename(ZIP))

    def test_holds_the_program_and_its_two_guides_at_the_root(self):
        self.assertIsNone(self.bad_member, "damaged member")
        self.assertEqual(sorted(["Quenlo.EXE", "README.TXT", "README-EN.TXT"]), sorted(self.names))

    def test_program_is_the_built_one(self):
        with open(BUILT_EXE, "rb") as built:
            self.assertTrue(self.members["Quenlo.EXE"] == built.read(), "Quenlo.EXE differs from " + BUILT_EXE)

    def test_japanese_guide_is_code_page_932(self):
        data = self.members["README.TXT"]
        text = data.decode("cp932")  # strict: a byte that is no CP932 character fails here
        self.assertRegex(text, "[\u3040-\u30ff\uff66-\uff9f]", "README.TXT holds no Japanese")
        with self.assertRaises(UnicodeDecodeError, msg="README.TXT is UTF-8, not code page 932"):
            data.decode("utf-8")
        self.assertCrLfText("README.TXT")
        self.assertIn("Quenlo " + version_resource_numbers(), text)

    def test_english_guide_is_ascii(self):
        text = self.members["README-EN.TXT"].decode("ascii")
        self.assertCrLfText("README-EN.TXT")
        self.assertIn("Quenlo " + version_resource_numbers(), text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
