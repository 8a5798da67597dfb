// Resource and control ids, shared by quenlo.rc and the C++ code.
#pragma once

#define IDC_STATIC (-1)

// Icon and menu "QUENLO_MENU".
#define IDI_QUENLO 108      // program icon, 32x32, 16 colours
#define IDM_SPLIT 40001     // "ﾌｧｲﾙ切断": opens MENU_QUENLO
#define IDM_RESTORE 40002   // "ﾌｧｲﾙ復元": opens FAILE_LINK
#define IDM_EXIT 40003      // "終了"
#define IDM_VERSION 40007   // "ﾊﾞｰｼﾞｮﾝ番号": opens QUENLO_VERTION_001

// Split dialog "MENU_QUENLO".
#define IDC_SPLIT_RUN 1              // "実行"
#define IDC_SPLIT_CANCEL 2           // "取り消し"
#define IDC_SPLIT_HELP 4             // "ﾍﾙﾌﾟ"
#define IDC_SPLIT_ABORT 5            // "処理放棄"
#define IDC_SPLIT_PROGRESS 1000      // progress bar
#define IDC_SPLIT_PICK_TARGET 1001   // "保存先選択"
#define IDC_SPLIT_PICK_SOURCE 1002   // "分割対象選択"
#define IDC_SPLIT_MEDIA 1005         // media combo box
#define IDC_SPLIT_TARGET_NAME 1007   // shows the manifest
#define IDC_SPLIT_SOURCE_NAME 1008   // shows the file to split
#define IDC_SPLIT_LOAD 1023          // load combo box
#define IDC_SPLIT_STATUS 1025        // status line
#define IDC_SPLIT_INFO 1026          // information line; the encoder's progress
#define IDC_SPLIT_PACKED_SIZE 1030   // compressed size label
#define IDC_SPLIT_RATIO 1031         // saving in percent
#define IDC_SPLIT_COMPRESS 1032      // check box "極力ファイル圧縮を使用する"
#define IDC_SPLIT_FAST 1033          // check box "高速に圧縮する"

// Restore dialog "FAILE_LINK".
#define IDC_RESTORE_RUN 1             // "実行"
#define IDC_RESTORE_CANCEL 2          // "取り消し"
#define IDC_RESTORE_PICK 3            // "ファイル指定"
#define IDC_RESTORE_HELP 4            // "ﾍﾙﾌﾟ"
#define IDC_RESTORE_ABORT 5           // "処理放棄"
#define IDC_RESTORE_MANIFEST_NAME 1003  // shows the manifest
#define IDC_RESTORE_SOURCE_NAME 1004  // name of the file to restore
#define IDC_RESTORE_STATUS 1012       // status line
#define IDC_RESTORE_INFO 1013         // information line; the decoder's progress
#define IDC_RESTORE_LOAD 1021         // load combo box
#define IDC_RESTORE_COMPRESSED 1032   // "有り" / "無し" / "不明"

// Version dialog "QUENLO_VERTION_001".
#define IDC_VERSION_COMPANY 1033     // CompanyName
#define IDC_VERSION_PRODUCT 1034     // ProductVersion
#define IDC_VERSION_COPYRIGHT 1035   // LegalCopyright

// Dump dialog "MESSAGE_BOX".
#define IDC_DUMP_TEXT 1036           // multi-line edit control with the dump
