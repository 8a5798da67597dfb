// Texts of the application shell: window class, caption, resource names and
// the version dialog's queries.
#pragma once

constexpr char kMainClassName[] = "Quenlo";     // window class of the main window
constexpr char kMainCaption[] = "Quenlo";       // caption of the main window
constexpr char kMainMenuName[] = "QUENLO_MENU"; // menu resource of the class
constexpr int kMainWidth = 350;                 // pixels
constexpr int kMainHeight = 200;

constexpr char kVersionDialogName[] = "QUENLO_VERTION_001";  // version dialog template
// The version dialog reads the version resource of the file by this bare
// name, not by the running module's path.
constexpr char kProgramFileName[] = "Quenlo.EXE";
constexpr char kQueryCompanyName[] = "\\StringFileInfo\\041104b0\\CompanyName";
constexpr char kQueryLegalCopyright[] = "\\StringFileInfo\\041104b0\\LegalCopyright";
constexpr char kQueryProductVersion[] = "\\StringFileInfo\\041104b0\\ProductVersion";
