// Names of the ids in the resource library quonrs.dll, shared by its resource scripts (which
// include this header through the resource compiler's preprocessor), the program's code and the
// tests. The numbers are fixed: saved toolbar layouts, settings and the library's users outside
// this program address the resources by them, so a name may change but never its number.
// The toolkit's own resources in the library (ids from 9100 up) are named by the toolkit classes
// that load them; the frame work's reserved ids by platform/framework/AfxFrameIds.h.
// Plain #defines only: the resource compiler reads this file.
#ifndef QUONRS_IDS_H
#define QUONRS_IDS_H

// ---------------------------------------------------------------------------------------
// Dialog templates

#define IDD_FORMAT                      138
#define IDD_RESIZE                      142
#define IDD_NEW_PARTITION_WELCOME       144
#define IDD_NEW_PARTITION_TYPE          145
#define IDD_NEW_PARTITION_SIZE          146
#define IDD_NEW_PARTITION_FORMAT        147
#define IDD_NEW_PARTITION_SUMMARY       148
#define IDD_VOLUME_DESCRIPTION          171
#define IDD_VOLUME_DISKS                172
#define IDD_VOLUME_DRIVE_LETTER         173
#define IDD_VOLUME_FORMAT               174
#define IDD_VOLUME_SUMMARY              175
#define IDD_CHANGE_DRIVE_LETTER         177
#define IDD_WIPE                        272
#define IDD_ADD_MIRROR                  273
#define IDD_DEFRAGMENT                  405
#define IDD_DISK_PROPERTIES             406
#define IDD_VOLUME_PROPERTIES           407
#define IDD_NEW_PARTITION_DISK_SERVICE  426
#define IDD_DISK_SERVICE_WARNING        427

// ---------------------------------------------------------------------------------------
// Controls of the dialog templates. A control that several templates share keeps its id in
// each of them, so the dialog classes that derive from one another exchange data alike.

// Shared by several dialogs and pages.
#define IDC_TITLE                       1048  // the dialog's bold first line
#define IDC_DESCRIPTION                 1049
#define IDC_NOTE                        1047  // a note or warning below the description
#define IDC_DONT_ASK_AGAIN              1075
#define IDC_DEFRAGMENT_LINK             1091
#define IDC_SIZE_SPIN                   1020
#define IDC_ADD                         1056

// Format.
#define IDC_FORMAT_VOLUME_LABEL         1009
#define IDC_FORMAT_FILE_SYSTEM          1010
#define IDC_FORMAT_CLUSTER_SIZE         1011
#define IDC_FORMAT_QUICK                1012
#define IDC_FORMAT_COMPRESS             1013

// Resize or move.
#define IDC_RESIZE_TITLE                1092
#define IDC_RESIZE_SMALLEST_SIZE        1022
#define IDC_RESIZE_LARGEST_SIZE         1023
#define IDC_RESIZE_NEW_SIZE             1018
#define IDC_RESIZE_START                1019
#define IDC_RESIZE_START_SPIN           1021

// New-partition wizard.
#define IDC_WELCOME_TITLE               1051
#define IDC_PARTITION_TYPE_TITLE        1081
#define IDC_PRIMARY_PARTITION           1024
#define IDC_EXTENDED_PARTITION          1025
#define IDC_LOGICAL_DRIVE               1026
#define IDC_PARTITION_TYPE_DESCRIPTION  1027
#define IDC_PARTITION_SIZE_TITLE        1082
#define IDC_PARTITION_LARGEST_SIZE      1034
#define IDC_PARTITION_SMALLEST_SIZE     1035
#define IDC_PARTITION_SIZE              1032
#define IDC_PARTITION_FORMAT_TITLE      1083
#define IDC_PARTITION_SUMMARY_TITLE     1084

// Drive letter, format and summary pages of both wizards.
#define IDC_ASSIGN_DRIVE_LETTER         1036
#define IDC_NO_DRIVE_LETTER             1037
#define IDC_DRIVE_LETTER                1038
#define IDC_DO_NOT_FORMAT               1039
#define IDC_FORMAT_WITH_SETTINGS        1040
#define IDC_PAGE_QUICK_FORMAT           1041
#define IDC_PAGE_COMPRESS               1042
#define IDC_PAGE_FILE_SYSTEM            1043
#define IDC_PAGE_CLUSTER_SIZE           1044
#define IDC_PAGE_VOLUME_LABEL           1045
#define IDC_SUMMARY                     1046

// Create-volume wizard.
#define IDC_SELECT_DISKS_TITLE          1077
#define IDC_VOLUME_DRIVE_LETTER_TITLE   1078
#define IDC_VOLUME_FORMAT_TITLE         1079
#define IDC_VOLUME_SUMMARY_TITLE        1080
#define IDC_AVAILABLE_DISKS             1058
#define IDC_SELECTED_DISKS              1059
#define IDC_REMOVE_DISK                 1060
#define IDC_REMOVE_ALL_DISKS            1061
#define IDC_TOTAL_VOLUME_SIZE           1062
#define IDC_LARGEST_AVAILABLE_SPACE     1063
#define IDC_SPACE_TO_USE                1064
#define IDC_SPACE_TO_USE_SPIN           1065

// Change drive letter and paths.
#define IDC_LETTER_VOLUME_LABEL         1017
#define IDC_LETTER_DRIVE_LETTER         1014
#define IDC_MOUNT_FOLDERS               1053
#define IDC_CHANGE_FOLDER               1067
#define IDC_REMOVE_FOLDER               1068

// Wipe and add mirror.
#define IDC_WIPE_METHOD                 1073
#define IDC_WIPE_METHOD_DESCRIPTION     1074
#define IDC_MIRROR_DISKS                1089

// Disk properties.
#define IDC_DISK_CAPTION                1097
#define IDC_DISK_TITLE                  1101
#define IDC_DISK_KIND                   1100
#define IDC_DISK_PARTITION_STYLE        1102
#define IDC_DISK_FIRST_TYPE             1106
#define IDC_DISK_SECOND_TYPE            1107
#define IDC_DISK_SERIAL_NUMBER          1109
#define IDC_DISK_REVISION               1110
#define IDC_DISK_BUS_ADDRESS            1112
#define IDC_DISK_SIZE                   1103
#define IDC_DISK_UNALLOCATED            1104
#define IDC_DISK_GEOMETRY               1108
#define IDC_DISK_STATE                  1117

// Volume properties: the values in the order the dialog fills them, then the extra lines.
#define IDC_VOLUME_TITLE                1124
#define IDC_VOLUME_SUBTITLE             1123
#define IDC_VOLUME_KIND                 1125
#define IDC_VOLUME_DISK_TYPE            1126
#define IDC_VOLUME_STATUS               1127
#define IDC_VOLUME_SIZE                 1128
#define IDC_VOLUME_FREE                 1129
#define IDC_VOLUME_FILE_SYSTEM          1130
#define IDC_VOLUME_SECTORS              1131
#define IDC_VOLUME_DETAILS_FIRST        1132
#define IDC_VOLUME_DETAILS_SECOND       1133
#define IDC_VOLUME_EXTRA_FIRST          1120
#define IDC_VOLUME_EXTRA_SECOND         1121
#define IDC_VOLUME_EXTRA_THIRD          1134
#define IDC_VOLUME_EXTRA_FOURTH         1135

// Disk-service warning (dialog and new-partition page).
#define IDC_DISK_SERVICE_TITLE          1145
#define IDC_DISK_SERVICE_FIRST_TEXT     1144
#define IDC_DISK_SERVICE_SECOND_TEXT    1143

// ---------------------------------------------------------------------------------------
// Menus. The main frame's menu, accelerators, icon and title share one id; a context menu
// shows its first popup.

#define IDR_MAINFRAME                   128
#define IDM_PRIMARY_PARTITION           158
#define IDM_UNALLOCATED                 159
#define IDM_FREE_SPACE                  160
#define IDM_BASIC_DISK                  162
#define IDM_LOGICAL_DRIVE               163
#define IDM_DYNAMIC_DISK                164
#define IDM_DYNAMIC_UNALLOCATED         165
#define IDM_VOLUME                      166
#define IDM_OPTICAL_DRIVE               167
#define IDM_BUSY                        168
#define IDM_RAW_DISK                    301
#define IDM_MIRRORED_VOLUME             4002

// ---------------------------------------------------------------------------------------
// Commands. One operation often has one id per kind of space or drive whose menu offers it
// (a partition, a logical drive, a volume ...): each menu keeps its own id.

// Frame and view.
#define ID_RESCAN_DISKS                 32855
#define ID_CANCEL_OPERATIONS            32863
#define ID_LOAD_DISK_MAP                32964
#define ID_VIEW_DETAILED_BLOCKS         32936
#define ID_VIEW_CUSTOMIZE               35001  // the command bars' own customise command
#define ID_REFRESH_VIEWS                32871  // posted, never in a menu

// Primary partitions.
#define ID_PARTITION_SET_ACTIVE         32801
#define ID_PARTITION_CHANGE_LETTER      32809
#define ID_PARTITION_DELETE             32810
#define ID_PARTITION_FORMAT             32835
#define ID_PARTITION_RESIZE             32847
#define ID_PARTITION_TO_LOGICAL         33022
#define ID_PARTITION_WIPE               32920
#define ID_PARTITION_WIPE_FREE_SPACE    32923
#define ID_PARTITION_EXPLORE            33000
#define ID_PARTITION_PROPERTIES         32985

// Logical drives.
#define ID_LOGICAL_CHANGE_LETTER        32834
#define ID_LOGICAL_DELETE               32837
#define ID_LOGICAL_FORMAT               32848
#define ID_LOGICAL_RESIZE               32861
#define ID_LOGICAL_TO_PRIMARY           33020
#define ID_LOGICAL_WIPE                 32922
#define ID_WIPE_FREE_SPACE              32921
#define ID_LOGICAL_EXPLORE              33005
#define ID_LOGICAL_PROPERTIES           32988

// Unallocated space and free space.
#define ID_NEW_PARTITION                32845
#define ID_NEW_LOGICAL_DRIVE            32850
#define ID_UNALLOCATED_WIPE             32928
#define ID_FREE_SPACE_WIPE              32929
#define ID_DYNAMIC_UNALLOCATED_WIPE     32930
#define ID_NEW_SIMPLE_VOLUME            32881
#define ID_NEW_SPANNED_VOLUME           32880
#define ID_NEW_STRIPED_VOLUME           32879
#define ID_NEW_MIRRORED_VOLUME          32937
#define ID_NEW_RAID5_VOLUME             32943

// Dynamic volumes.
#define ID_VOLUME_CHANGE_LETTER         32843
#define ID_VOLUME_FORMAT                32858
#define ID_VOLUME_EXTEND                32952
#define ID_VOLUME_RESIZE                32953
#define ID_VOLUME_REACTIVATE            32838
#define ID_VOLUME_ADD_MIRROR            32833
#define ID_VOLUME_DELETE                32846
#define ID_VOLUME_WIPE                  32925
#define ID_VOLUME_WIPE_FREE_SPACE       32926
#define ID_VOLUME_EXPLORE               33007
#define ID_VOLUME_PROPERTIES            32991

// Mirrored volumes.
#define ID_MIRROR_BREAK                 32938
#define ID_MIRROR_REMOVE                32939
#define ID_MIRROR_DELETE                32851
#define ID_MIRROR_DELETE_NOW            32865  // deletes without updating the map first
#define ID_MIRROR_PROPERTIES            33023

// Disks.
#define ID_DISK_TO_BASIC                33015
#define ID_DISK_TO_DYNAMIC              33009
#define ID_DISK_TO_MBR                  33014
#define ID_DISK_TO_GPT                  33013
#define ID_DYNAMIC_DISK_TO_MBR          33018
#define ID_DYNAMIC_DISK_TO_GPT          33016
#define ID_DISK_INIT_BASIC_MBR          32997
#define ID_DISK_INIT_BASIC_GPT          32995
#define ID_DISK_INIT_DYNAMIC_MBR        32994
#define ID_DISK_INIT_DYNAMIC_GPT        32993
#define ID_DISK_REMOVE_MISSING          32821
#define ID_DISK_RECONNECT               32822
#define ID_DISK_IMPORT_FOREIGN          32818
#define ID_DISK_WIPE                    32934
#define ID_DYNAMIC_DISK_WIPE            32959
#define ID_RAW_DISK_WIPE                32978
#define ID_DISK_PROPERTIES              32969
#define ID_BASIC_DISK_PROPERTIES        32976
#define ID_DYNAMIC_DISK_PROPERTIES      32977

// Optical drives.
#define ID_OPTICAL_CHANGE_LETTER        32849
#define ID_OPTICAL_EJECT                32842
#define ID_OPTICAL_EXPLORE              33008
#define ID_OPTICAL_PROPERTIES           32983

// The frame work's reserved ids the scripts use, spelled as platform/framework names them (the
// code takes them from there; an identical definition is no redefinition).
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif

#endif // QUONRS_IDS_H
