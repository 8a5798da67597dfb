// Version of Quenlo: the one place for the numbers and texts of the version
// resource. Included by quenlo.rc and by the tests that read the resource back.
#pragma once

#define QUENLO_VERSION_MAJOR 1
#define QUENLO_VERSION_MINOR 0
#define QUENLO_VERSION_PATCH 0
#define QUENLO_VERSION_BUILD 0

#define QUENLO_FILE_VERSION_TEXT "1.0.0.0"
#define QUENLO_PRODUCT_VERSION_TEXT "Ver 1.00"
#define QUENLO_COMPANY_NAME "Quenlo 開発室"
#define QUENLO_LEGAL_COPYRIGHT "(C) 2024 Quenlo 開発室"
#define QUENLO_FILE_DESCRIPTION "Quenlo ﾌｧｲﾙ分割・復元ﾂｰﾙ"
#define QUENLO_PRODUCT_NAME "Quenlo"
#define QUENLO_INTERNAL_NAME "Quenlo"
#define QUENLO_ORIGINAL_FILENAME "Quenlo.EXE"
// The version dialog's contact line: its label and a mail address.
#define QUENLO_CONTACT_LINE "MailAdress        :quenlo@example.jp"

// Language Japanese (0x0411), code page 1200 (Unicode): the block "041104b0".
#define QUENLO_VERSION_LANGUAGE 0x0411
#define QUENLO_VERSION_CODEPAGE 1200
