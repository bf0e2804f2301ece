// Names of the ids in the resource library quonrs.dll, shared by its resource scripts (which
// include this header through the resource compiler's preprocessor), the program's code and the
// tests. The numbers are fixed: saved toolbar layouts, settings and the library's users outside
// this program address the resources by them, so a name may change but never its number.
// The toolkit's own resources in the library (ids from 9100 up, beside three texts the program
// adds there) are named by the toolkit classes that load them; the frame work's reserved ids by
// platform/framework/AfxFrameIds.h.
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
#define IDC_NO_FREE_LETTER_NOTE         1291
// clang-format off
#define IDC_WELCOME_TEXT                1395
#define IDC_WELCOME_CHOICES             1396
#define IDC_PARTITION_SIZE_LABEL        1397
#define IDC_SUMMARY_FINISH_TEXT         1398
// clang-format on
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
#define IDM_OPTICAL_MEDIUM 4003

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
#define ID_WIPE_FREE_SPACE              32921  // the main menu's and a logical drive's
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

// ---------------------------------------------------------------------------------------
// Bitmaps (the program's icon is IDR_MAINFRAME)

// Drive row icons, 32-bit with alpha.
#define IDB_DRIVE_BASIC                 131
#define IDB_DRIVE_DYNAMIC               275
#define IDB_DRIVE_DYNAMIC_OFFLINE       306
#define IDB_DRIVE_DYNAMIC_GPT           415
#define IDB_DRIVE_GPT                   273
#define IDB_DRIVE_OPTICAL               274
#define IDB_DRIVE_RAW                   302

// Report list image strips and the task-panel link images.
#define IDB_LIST_SMALL                  134
#define IDB_LIST_LARGE                  135
#define IDB_TASK_LINKS                  161

// Task-panel group look.
#define IDB_TASK_COLLAPSED_LEFT         276
#define IDB_TASK_COLLAPSED_MIDDLE       277
#define IDB_TASK_COLLAPSED_RIGHT        278
#define IDB_TASK_EXPAND                 279
#define IDB_TASK_COLLAPSE               280
#define IDB_TASK_CAPTION_LEFT           281
#define IDB_TASK_CAPTION_MIDDLE         282
#define IDB_TASK_CAPTION_RIGHT          283
#define IDB_TASK_FRAME_LEFT             284
#define IDB_TASK_FRAME_RIGHT            285
#define IDB_TASK_FRAME_BOTTOM_LEFT      286
#define IDB_TASK_FRAME_BOTTOM_MIDDLE    287
#define IDB_TASK_FRAME_BOTTOM_RIGHT     288

// Dialog backgrounds.
#define IDB_DIALOG_BACK                 292
#define IDB_DEFRAGMENT_BACK             305

// Caption strip of a space block.
#define IDB_SPACE_CAPTION_RIGHT         423
#define IDB_SPACE_CAPTION_LEFT          424
#define IDB_SPACE_CAPTION_MIDDLE        425

// ---------------------------------------------------------------------------------------
// Strings. A text used as a printf format takes exactly the arguments its callers pass (the
// resource tests check each one).

// Application, frame and report list.
#define IDS_COLUMN_NAME                      129
#define IDS_COLUMN_LAYOUT                    130
#define IDS_COLUMN_DISK_TYPE                 131
#define IDS_COLUMN_FILE_SYSTEM               132
#define IDS_COLUMN_STATUS                    133
#define IDS_COLUMN_SIZE                      134
#define IDS_COLUMN_FREE                      135
#define IDS_COLUMN_FREE_SHARE                136
#define IDS_COLUMN_DRIVE                     769

// File systems and cluster sizes.
#define IDS_NTFS                             141
#define IDS_FAT                              147
#define IDS_FAT32                            148
#define IDS_CLUSTER_DEFAULT                  149
#define IDS_CLUSTER_512                      150
#define IDS_CLUSTER_1024                     151
#define IDS_CLUSTER_2048                     152
#define IDS_CLUSTER_4096                     153
#define IDS_CLUSTER_8192                     154
#define IDS_CLUSTER_16K                      155
#define IDS_CLUSTER_32K                      156
#define IDS_CLUSTER_64K                      157

// Help, start-up and general failures.
#define IDS_HELP_NOT_STARTED                 140
#define IDS_HELP_TOPIC                       166
#define IDS_HELP_NAME                        167
#define IDS_PROGRAM_NOT_READY                168
#define IDS_MAIN_WINDOW_NOT_LOADED           209
#define IDS_ADMIN_RIGHTS_NEEDED              339
#define IDS_WAITING_FOR_ENGINE               413
#define IDS_ENGINE_START_TIMEOUT             414
#define IDS_CLOSE_WHILE_PENDING              406

// Captions of message boxes.
#define IDS_CAPTION_ERROR                    216
#define IDS_CAPTION_WARNING                  365
#define IDS_CAPTION_INFORMATION              366

// Composition of error boxes: body, then the system's detail.
#define IDS_ERROR_BODY                       244
#define IDS_ERROR_WITH_DETAILS               367
#define IDS_OPERATION_FAILED_DETAILS         368
#define IDS_OPERATION_FAILED_NO_DETAILS      750

// Engine status codes.
#define IDS_ENGINE_NOT_READY                 142
#define IDS_ENGINE_CANNOT_OPEN_DEVICE        176
#define IDS_DEVICE_IN_USE                    177
#define IDS_LAYOUT_CHANGED                   242
#define IDS_ENGINE_OUT_OF_MEMORY             353
#define IDS_STATUS_CANCELLED                 356
#define IDS_FINISHED_WITH_WARNINGS           357
#define IDS_ENGINE_LOST_DISK_SERVICE         358
#define IDS_ENGINE_UNEXPECTED_ERROR          359
#define IDS_ENGINE_NO_ACCESS                 642

// Operations.
#define IDS_CANNOT_MAKE_ACTIVE               360
#define IDS_PARTITION_NOT_CREATED            361
#define IDS_PARTITION_NOT_DELETED            362
#define IDS_DISK_NOT_CONVERTED               363
#define IDS_PARTITION_NOT_FORMATTED          392
#define IDS_CHECK_RESIZED_FILE_SYSTEM        404
#define IDS_PARTITION_RESIZED                408
#define IDS_PARTITION_NOT_RESIZED            469

// Engine result codes (the error box's result table maps each code to its text).
#define IDS_RESULT_SUCCESS                   369
#define IDS_RESULT_INVALID_ARGUMENT          371
#define IDS_RESULT_NOT_ENOUGH_SPACE          372
#define IDS_RESULT_OVERLAP                   373
#define IDS_RESULT_IN_USE                    374
#define IDS_RESULT_NO_FREE_LETTER            375
#define IDS_RESULT_LETTER_IN_USE             376
#define IDS_RESULT_NOT_SUPPORTED             377
#define IDS_RESULT_CANCELLED                 379
#define IDS_RESULT_NO_LONGER_EXISTS          380
#define IDS_RESULT_FOUR_PRIMARIES            381
#define IDS_RESULT_UNKNOWN_WIPE_METHOD       383
#define IDS_RESULT_FILE_SYSTEM_NOT_SUPPORTED 384
#define IDS_RESULT_NOT_HEALTHY               385
#define IDS_RESULT_BELOW_SMALLEST_SIZE       386
#define IDS_RESULT_DISK_SERVICE_REFUSED      387
#define IDS_RESULT_DATABASE_FULL             388
#define IDS_RESULT_WRITE_PROTECTED           389
#define IDS_RESULT_NOT_INITIALIZED           390
#define IDS_RESULT_DISK_KIND_NOT_SUPPORTED   391
#define IDS_RESULT_BOOT_CONFIGURATION        393
#define IDS_RESULT_EXTENDED_EXISTS           757
#define IDS_RESULT_STILL_HOLDS_PARTITIONS    758
#define IDS_RESULT_MIRROR_NOT_SYNCHRONIZED   766

// Engine codes with the customer bit.
#define IDS_ENGINE_NOT_INITIALIZED           475
#define IDS_ENGINE_NO_DISKS                  476
#define IDS_ENGINE_LICENSE_INVALID           477
#define IDS_ENGINE_WINDOWS_NOT_SUPPORTED     478
#define IDS_ENGINE_BUSY                      479
#define IDS_ENGINE_STOPPED                   480
#define IDS_ENGINE_COMPONENT_MISSING         481

// Details group of the task panel.
#define IDS_DETAILS_FILE_SYSTEM              143
#define IDS_DETAILS_SIZE                     144
#define IDS_DETAILS_FREE_SPACE               145
#define IDS_DETAILS_DRIVE_SIZE               213
#define IDS_DETAILS_TYPE                     214
#define IDS_DETAILS_STATUS                   215

// Size units.
#define IDS_UNIT_BYTES                       221
#define IDS_UNIT_KB                          222
#define IDS_UNIT_MB                          223
#define IDS_UNIT_GB                          224
#define IDS_UNIT_TB                          225

// Drive rows.
#define IDS_UNALLOCATED                      162
#define IDS_FREE_SPACE                       164
#define IDS_DISK_NUMBER                      169
#define IDS_CD_DVD_NUMBER                    171
#define IDS_BASIC                            173
#define IDS_DYNAMIC                          174
#define IDS_CD_DRIVE                         179
#define IDS_CD_DRIVE_LETTER                  206
#define IDS_DVD_DRIVE_LETTER                 207
#define IDS_DVD_DRIVE                        208
#define IDS_NOT_INITIALIZED                  398

// Space roles.
#define IDS_ROLE_PRIMARY_PARTITION           228
#define IDS_ROLE_LOGICAL_DRIVE               229
#define IDS_ROLE_BOOT_FILES                  230
#define IDS_ROLE_ACTIVE                      231
#define IDS_ROLE_WINDOWS_FOLDER              232
#define IDS_ROLE_PAGE_FILE                   234

// Drive and space states.
#define IDS_STATE_NO_MEDIA                   340
#define IDS_STATE_HEALTHY                    342
#define IDS_STATE_FAILED                     343
#define IDS_STATE_OFFLINE                    344
#define IDS_STATE_ONLINE                     345
#define IDS_STATE_UNKNOWN                    347
#define IDS_STATE_INITIALIZING               1260
#define IDS_STATE_CHANGING_LAYOUT            415
#define IDS_STATE_FOREIGN_DETAIL             289
#define IDS_STATE_FOREIGN_NOTE               341
#define IDS_STATE_NOT_CONVERTIBLE_NOTE       346
#define IDS_STATE_UNREADABLE_NOTE            396
#define IDS_STATE_MISSING_NOTE               397
#define IDS_STATE_NO_MEDIUM_DETAIL           429
#define IDS_STATE_INITIALIZING_DETAIL        430
#define IDS_STATE_FAILED_DETAIL              431
#define IDS_STATE_OFFLINE_DETAIL             432
#define IDS_STATE_ONLINE_DETAIL              433
#define IDS_STATE_CHANGING_LAYOUT_DETAIL     434
#define IDS_STATE_UNKNOWN_DETAIL             435
#define IDS_WORD_BETWEEN                     446
#define IDS_WORD_AND                         447
#define IDS_WORD_GAP                         449
#define IDS_WORD_PARTITION_LAYOUT            451

// Space kinds and drive kinds.
#define IDS_KIND_SIMPLE                      348
#define IDS_KIND_STRIPED_VOLUME              349
#define IDS_KIND_SPANNED_VOLUME              350
#define IDS_KIND_MIRRORED_VOLUME             351
#define IDS_KIND_RAID5_VOLUME                352
#define IDS_KIND_UNKNOWN                     354
#define IDS_DRIVE_KIND_UNKNOWN               355

// Progress and busy texts.
#define IDS_BUSY_NEIGHBOUR_RESIZED           284
#define IDS_PROGRESS_FORMATTING              285
#define IDS_PROGRESS_QUICK_FORMAT            286
#define IDS_PROGRESS_CANCELLING              287
#define IDS_PROGRESS_WIPING                  296
#define IDS_PROGRESS_WIPING_FREE_SPACE       297
#define IDS_PROGRESS_RESIZING                321
#define IDS_PROGRESS_WAITING_FOR_FORMAT      400
#define IDS_PROGRESS_DEFRAGMENTING           403
#define IDS_BUSY                             464
#define IDS_BUSY_WITH_OPERATION              465

// Bus types and addresses.
#define IDS_BUS_UNKNOWN                      417
#define IDS_BUS_SCSI                         418
#define IDS_BUS_ATAPI                        419
#define IDS_BUS_ATA                          420
#define IDS_BUS_1394                         421
#define IDS_BUS_SSA                          422
#define IDS_BUS_FIBRE                        423
#define IDS_BUS_USB                          424
#define IDS_BUS_RAID                         425
#define IDS_BUS_ISCSI                        426
#define IDS_BUS_SAS                          427
#define IDS_BUS_SATA                         283
#define IDS_BUS_SD                           466
#define IDS_BUS_MMC                          467
#define IDS_BUS_OTHER                        428
#define IDS_ADDRESS_PORT_TARGET_LUN          416
#define IDS_ATA_CHANNEL                      436
#define IDS_FIBRE_CHANNEL_ADDRESS            437
#define IDS_ADDRESS_CHANNEL_BUS_TARGET_LUN   439
#define IDS_ADDRESS_BUS_TARGET_LUN           440
#define IDS_SMART_STATUS                     438
#define IDS_FAILURE_PREDICTED_WARNING        445
#define IDS_OPTICAL_DRIVE                    441
#define IDS_OPTICAL_DEVICE_CAPTION           442
#define IDS_HARD_DISK                        443
#define IDS_DISK_DEVICE_CAPTION              444

// Volume details.
#define IDS_VOLUME_FILE_SYSTEM               462
#define IDS_VOLUME_FREE_SPACE                463
#define IDS_VOLUME_SECTOR_SIZE               448
#define IDS_VOLUME_CLUSTER_SIZE              450
#define IDS_NTFS_FILE_RECORD_SIZE            452
#define IDS_NTFS_MFT_ZONE                    453
#define IDS_NTFS_MFT_OFFSETS                 454
#define IDS_NTFS_TOTAL                       455
#define IDS_NTFS_VERSION                     456
#define IDS_FAT_TABLE_SIZE                   457
#define IDS_FAT_ROOT_DIRECTORY               458
#define IDS_FAT_TABLE_OFFSETS                459
#define IDS_FAT_TOTAL                        460
#define IDS_FAT_TYPE                         461

// Questions and warnings of operations on spaces and drives.
#define IDS_CONFIRM_RESIZE                   161
#define IDS_CONFIRM_WIPE_BOOT_DISK           281
#define IDS_VOLUME_IN_USE_RETRY              337
#define IDS_CONFIRM_DELETE                   338
#define IDS_DRIVE_BUSY                       364
#define IDS_CONFIRM_DELETE_EXTENDED          382
#define IDS_SECTOR_UNREADABLE                402
#define IDS_CONFIRM_WIPE                     790
#define IDS_CONFIRM_REMOVE_MIRROR            791
#define IDS_CONFIRM_BREAK_MIRROR             793
#define IDS_CONFIRM_BOOT_PARTITION           468
// Questions and refusals of mirrors that lost a disk, and of moving the active mark.
#define IDS_REMOVE_MIRROR_ONLY_COPY 1270
#define IDS_DELETE_LOSES_READABLE_COPY 1271
// Questions and notes that name what a format or a wipe destroys.
#define IDS_CONFIRM_FORMAT_VOLUME            1230
#define IDS_CONFIRM_FORMAT_RAW               1231
#define IDS_WIPE_NOTE_VOLUME                 1232
#define IDS_WIPE_NOTE_PARTITION              1233
#define IDS_WIPE_NOTE_FREE_SPACE             1234
#define IDS_WIPE_NOTE_UNALLOCATED            1235
#define IDS_WIPE_NOTE_DISK                   1236
#define IDS_SPACE_ON_DISK                    1237
// The name of a space without label and letter, and the disks a space lies on.
// clang-format off
#define IDS_NAME_PARTITION_ON                1380
#define IDS_NAME_LOGICAL_DRIVE_ON            1381
#define IDS_NAME_VOLUME_ON                   1382
#define IDS_DISK_NUMBERS                     1383
// Notes and questions that name the space they destroy.
#define IDS_WIPE_NOTE_SPACE                  1384
#define IDS_WIPE_NOTE_SPACE_FREE             1385
#define IDS_CONFIRM_WIPE_NAMED               1386
#define IDS_CONFIRM_DELETE_PARTITION         1387
#define IDS_CONFIRM_DELETE_LOGICAL_DRIVE     1388
#define IDS_CONFIRM_DELETE_VOLUME            1389
// Questions before a change that may leave the computer unable to start, and others that name
// what they change.
#define IDS_CONFIRM_DELETE_STARTING          1580
#define IDS_CONFIRM_FORMAT_STARTING          1581
#define IDS_CONFIRM_WIPE_STARTING            1582
#define IDS_CONFIRM_TO_LOGICAL_STARTING      1583
#define IDS_CONFIRM_WIPE_STARTING_DISK       1584
#define IDS_CONFIRM_DYNAMIC_SYSTEM_DISK      1585
#define IDS_CONFIRM_BREAK_MIRROR_NAMED       1586
#define IDS_CONFIRM_RESIZE_NAMED             1587
#define IDS_WIPE_VOLUME_IN_USE               1588
#define IDS_RESIZE_START_RANGE               1589
// clang-format on
#define IDS_FORMAT_VOLUME_IN_USE             470
#define IDS_FORMAT_NO_RIGHTS                 471
#define IDS_FORMAT_FILE_SYSTEM_NOT_SUPPORTED 472
#define IDS_FORMAT_CLUSTER_TOO_SMALL         473
#define IDS_FORMAT_VOLUME_TOO_BIG            474
#define IDS_RESCUE_NO_DISK_SERVICE           492
#define IDS_RESCUE_DISK_SERVICE_SILENT       493

// Task panel: groups and links.
#define IDS_GROUP_COMMANDS                   300
#define IDS_GROUP_DETAILS                    302
#define IDS_GROUP_DISK_ENGINE                482
#define IDS_LINK_CANCEL_OPERATIONS           227
#define IDS_LINK_RESCAN_DISKS                280
#define IDS_LINK_LOAD_DISK_MAP               308
#define IDS_LINK_REMOVE_MISSING_DISK         276
#define IDS_LINK_RECONNECT_DISK              275
#define IDS_LINK_IMPORT_FOREIGN_DISK         277
#define IDS_LINK_WIPE_DISK                   279
#define IDS_LINK_TO_BASIC                    268
#define IDS_LINK_TO_DYNAMIC                  269
#define IDS_LINK_TO_MBR                      270
#define IDS_LINK_TO_GPT                      271
#define IDS_LINK_EJECT                       278
#define IDS_LINK_PROPERTIES                  483
#define IDS_LINK_INIT_BASIC_MBR              488
#define IDS_LINK_INIT_BASIC_GPT              489
#define IDS_LINK_INIT_DYNAMIC_MBR            490
#define IDS_LINK_INIT_DYNAMIC_GPT            491
#define IDS_LINK_WIPE_UNALLOCATED            298
#define IDS_LINK_NEW_PARTITION               301
#define IDS_LINK_NEW_SIMPLE_VOLUME           272
#define IDS_LINK_NEW_STRIPED_VOLUME          273
#define IDS_LINK_NEW_SPANNED_VOLUME          274
#define IDS_LINK_NEW_MIRRORED_VOLUME         759
#define IDS_LINK_NEW_RAID5_VOLUME            325
#define IDS_LINK_TO_LOGICAL                  486
#define IDS_LINK_TO_PRIMARY                  487
#define IDS_LINK_EXPLORE                     484
#define IDS_LINK_EXTEND_VOLUME               266
#define IDS_LINK_RESIZE_VOLUME               310
#define IDS_LINK_REACTIVATE_VOLUME           267
#define IDS_LINK_DELETE                      307
#define IDS_LINK_CHANGE_LETTER_AND_PATHS     303
#define IDS_LINK_CHANGE_LETTER               305
#define IDS_LINK_FORMAT                      304
#define IDS_LINK_RESIZE_OR_MOVE              306
#define IDS_LINK_WIPE_FREE_SPACE             294
#define IDS_LINK_WIPE_PARTITION              295
#define IDS_LINK_SET_ACTIVE                  264
#define IDS_LINK_ADD_MIRROR                  265
#define IDS_LINK_BREAK_MIRROR                767
#define IDS_LINK_REMOVE_MIRROR               768
#define IDS_GROUP_PARTITION                  485
#define IDS_SELECTED_DRIVE_MENU              282

// Customize dialog categories the program adds (in the toolkit's range of the library).
#define IDS_CATEGORY_NEW_MENU                9162
#define IDS_CATEGORY_ALL_COMMANDS            9169
#define IDS_CATEGORY_BUILT_IN_MENUS          9174

// New-partition wizard.
#define IDS_NEW_PARTITION_WIZARD             178
#define IDS_PRIMARY_DESCRIPTION              165
#define IDS_EXTENDED_DESCRIPTION             170
#define IDS_LOGICAL_DESCRIPTION              175
#define IDS_SUMMARY_NEW_PARTITION            180
#define IDS_SUMMARY_PARTITION_TYPE           181
#define IDS_SUMMARY_SIZE                     182
#define IDS_SUMMARY_DRIVE_LETTER             183
#define IDS_SUMMARY_FILE_SYSTEM              184
#define IDS_SUMMARY_CLUSTER_SIZE             185
#define IDS_SUMMARY_VOLUME_LABEL             186
#define IDS_SUMMARY_QUICK_FORMAT             187
#define IDS_SUMMARY_COMPRESSION              188
#define IDS_YES                              189
#define IDS_NO                               190
#define IDS_TYPE_PRIMARY_PARTITION           191
#define IDS_TYPE_EXTENDED_PARTITION          192
#define IDS_TYPE_LOGICAL_DRIVE               193
#define IDS_LABEL_NEW_VOLUME                 218
#define IDS_LABEL_NEW_DRIVE                  219
#define IDS_LABEL_LOCAL_DISK                 220
#define IDS_PARTITION_TABLE_FULL             226
#define IDS_SIZE_OUT_OF_RANGE                290
#define IDS_NO_FREE_DRIVE_LETTER             1290
#define IDS_EXPLORE_PATH_MISSING             1292
#define IDS_MOUNT_FOLDER_REFUSED             1293
#define IDS_MOUNT_FOLDER_NOT_EMPTY           1294
#define IDS_MOUNT_FOLDER_NOT_NTFS            1295
#define IDS_MOUNT_FOLDER_IS_ROOT             1296
#define IDS_MOUNT_FOLDER_MISSING             1297
// clang-format off
#define IDS_PARTITION_SIZE_RANGE             1400
#define IDS_GPT_PARTITION_DESCRIPTION        1401
#define IDS_NO_FREE_DRIVE_LETTER_VOLUME      1402
// The new-partition wizard's pages as the new simple volume's wizard.
#define IDS_SIMPLE_VOLUME_CAPTION            1403
#define IDS_SIMPLE_VOLUME_WELCOME            1404
#define IDS_SIMPLE_VOLUME_INTRO              1405
#define IDS_SIMPLE_VOLUME_CHOICES            1406
#define IDS_SIMPLE_VOLUME_SIZE_TITLE         1407
#define IDS_SIMPLE_VOLUME_SIZE_LABEL         1408
#define IDS_SIMPLE_VOLUME_FORMAT_TITLE       1409
#define IDS_SIMPLE_VOLUME_DO_NOT_FORMAT      1410
#define IDS_SIMPLE_VOLUME_FORMAT_WITH        1411
#define IDS_SIMPLE_VOLUME_SUMMARY_TITLE      1412
#define IDS_SIMPLE_VOLUME_FINISH             1413
// clang-format on

// Create-volume wizard.
#define IDS_VOLUME_WIZARD                    235
#define IDS_NEW_SPANNED_VOLUME               254
#define IDS_NEW_STRIPED_VOLUME               255
#define IDS_NEW_MIRRORED_VOLUME              322
#define IDS_NEW_RAID5_VOLUME                 323
#define IDS_DISK_LINE                        248
#define IDS_SUMMARY_CHOSEN_SETTINGS          249
#define IDS_SUMMARY_DISKS                    251
#define IDS_SUMMARY_VOLUME_SIZE              252
#define IDS_SUMMARY_DISK_NUMBER              253
#define IDS_SUMMARY_EXTENTS 1660
#define IDS_SUMMARY_EXTENT 1661
#define IDS_SUMMARY_NEW_EXTENT 1662
#define IDS_SPANNED_NOTE                     256
#define IDS_SPANNED_INTRO                    257
#define IDS_SPANNED_DETAILS                  258
#define IDS_SPANNED_TITLE                    259
#define IDS_STRIPED_NOTE                     260
#define IDS_STRIPED_INTRO                    261
#define IDS_STRIPED_DETAILS                  139
#define IDS_CHOOSE_DISKS_NEXT                262
#define IDS_STRIPED_TITLE                    263
#define IDS_RESIZE_VOLUME_TITLE              311
#define IDS_RESIZE_VOLUME_INTRO              312
#define IDS_RESIZE_VOLUME_DETAILS            313
#define IDS_RESIZE_VOLUME_NOTE               314
#define IDS_EXTEND_VOLUME_TITLE              315
#define IDS_EXTEND_VOLUME_INTRO              316
#define IDS_EXTEND_VOLUME_DETAILS            317
#define IDS_EXTEND_VOLUME_NOTE               318
#define IDS_MIRRORED_INTRO                   329
#define IDS_MIRRORED_DETAILS                 330
#define IDS_MIRRORED_TITLE                   331
#define IDS_MIRRORED_NOTE                    332
#define IDS_RAID5_DETAILS                    333
#define IDS_RAID5_INTRO                      334
#define IDS_RAID5_TITLE                      335
#define IDS_RAID5_NOTE                       336

// Resize, letter, mirror and wipe dialogs.
#define IDS_RESIZE_DESCRIPTION               319
#define IDS_CHANGE_LETTER_OF                 320
#define IDS_CHOOSE_MIRROR_DISK               324
#define IDS_ADD_MIRROR_CAPTION               328
#define IDS_DEFRAGMENT_ADVICE                405
#define IDS_NO_DRIVE_LETTER                  407
#define IDS_CHOOSE_MOUNT_FOLDER              782
// The wipe-method rows: the numbers follow the rows, the names what each row does.
// clang-format off
#define IDS_WIPE_SCHNEIER                    770
#define IDS_WIPE_RANDOM                      771
#define IDS_WIPE_FAST                        772
#define IDS_WIPE_DOD_ECE                     773
#define IDS_WIPE_DOD                         774
#define IDS_WIPE_GUTMANN                     780
#define IDS_WIPE_SCHNEIER_DESCRIPTION        775
#define IDS_WIPE_RANDOM_DESCRIPTION          776
#define IDS_WIPE_FAST_DESCRIPTION            777
#define IDS_WIPE_DOD_ECE_DESCRIPTION         778
#define IDS_WIPE_DOD_DESCRIPTION             779
#define IDS_WIPE_GUTMANN_DESCRIPTION         781
// clang-format on

// The reach of an MBR partition table: the unallocated room past it, and the new-partition
// wizard's note on a region that ends there.
#define IDS_STATE_PAST_MBR_REACH             1200
#define IDS_NEW_PARTITION_MBR_REACH          1201
#define IDC_PARTITION_REACH_NOTE             1229
// The same reach on a dynamic disk in the MBR layout: the new-simple-volume wizard's note, and
// the volume wizard's note on the disks whose room past it is not offered.
#define IDS_NEW_VOLUME_MBR_REACH 1214
#define IDS_VOLUME_WIZARD_MBR_REACH 1215
#define IDC_VOLUME_REACH_NOTE 1216

// A disk whose S.M.A.R.T. data predict its failure (the header's note, the properties' state
// line), and a failed redundant volume whose data are still readable (the disk it lost).
#define IDS_STATE_FAILURE_PREDICTED_NOTE 1273
#define IDS_STATE_FAILURE_PREDICTED_DETAIL 1274
#define IDS_VOLUME_MEMBER_LOST 1275

// A mirror or RAID-5 volume that lost one member and still holds its data: its state, and the
// delete question's warning that the data goes with it.
#define IDS_STATE_FAILED_REDUNDANCY 1440
#define IDS_DELETE_LOSES_READABLE_MEMBERS 1441

// Remove Mirror asked of the whole volume (its report row, or a link after it): the question
// that names both copies, the state of each disk, and what each answer keeps.
#define IDS_MIRROR_DISK_HEALTHY 1444
#define IDS_MIRROR_DISK_MISSING 1445
#define IDS_MIRROR_DISK_FAILED 1446
#define IDS_MIRROR_DISK_FAILING 1447
#define IDS_MIRROR_KEPT_ON_MISSING 1448
#define IDS_MIRROR_KEPT_ON_FAILED 1449
#define IDS_MIRROR_KEPT_ON_FAILING 1450

// A new partition that cannot be found again after its creation: nothing is formatted.
#define IDS_NEW_PARTITION_NOT_FOUND 1451

// What a whole-disk wipe does to the volumes that reach other disks, and why an operation on a
// volume waits while a disk of its parts runs a whole-disk operation.
#define IDS_WIPE_DISK_MIRROR_STAYS 1570
#define IDS_WIPE_DISK_RAID5_STAYS 1571
#define IDS_WIPE_DISK_VOLUME_LOST 1572
#define IDS_VOLUME_MEMBER_DISK_BUSY 1573

// A volume's members as the disk database holds them: a member wiped or lost with its disk, a
// copy being resynchronised, and why a command on a volume that lost a member, lost its data
// or resynchronises a copy is refused.
#define IDS_VOLUME_MEMBER_GONE 1630
#define IDS_DELETE_LOSES_READABLE_MEMBERS_GONE 1631
#define IDS_STATE_RESYNCHING 1632
#define IDS_VOLUME_MEMBER_RESYNCHING 1633
#define IDS_REFUSED_WHILE_RESYNCHING 1634
#define IDS_REFUSED_MEMBER_LOST 1635
#define IDS_REFUSED_MEMBER_GONE 1636
#define IDS_REFUSED_DATA_LOST 1637
#define IDS_REFUSED_VOLUME_NOT_ONLINE 1638
#define IDS_CONFIRM_REMOVE_GONE_HALF 1639
#define IDS_CONFIRM_REMOVE_GONE_HALF_WARNED 1640

// A copy of a mirror or RAID-5 volume that missed writes while its disk was away: out of date
// until it is brought up to date from a current copy. A primary partition without room before
// it for a logical drive's boot record.
#define IDS_STATE_OUT_OF_DATE 1800
#define IDS_REFUSED_NO_ROOM_FOR_BOOT_RECORD 1801

// The questions that tell what a change keeps and where: a copy kept alone on a disk at risk,
// the copy the user removes chosen by its disk, the volume Windows runs from, the volumes a
// whole-disk wipe destroys, the systems a conversion stops and the partition the computer
// starts from.
#define IDS_CONFIRM_REMOVE_MIRROR_WARNED 1700
#define IDS_REMOVE_COPY_QUESTION 1701
#define IDS_REMOVE_COPY_LINE 1702
#define IDS_REMOVE_COPY_BUTTON 1703
#define IDS_REMOVE_COPY_CAPTION 1704
#define IDS_RUNNING_SYSTEM_VOLUME 1705
#define IDS_BREAK_MIRROR_LETTER_KEPT 1706
#define IDS_WIPE_DISK_VOLUME_ALONE 1707
#define IDS_CONFIRM_DYNAMIC_ASK 1709
#define IDS_HOST_FOLDER_LOST 2360
#define IDS_DYNAMIC_OTHER_SYSTEM_ONE 2361
#define IDS_DYNAMIC_OTHER_SYSTEM_MANY 2362
#define IDS_DYNAMIC_OTHER_SYSTEM_PART 2363
// Mount folders live in the file system of the volume they lie on: what a volume without a path
// keeps unreached, which half of a broken mirror keeps its folders, and where a folder was refused.
#define IDS_LETTERS_HOST_UNREACHED 2900
#define IDS_CONFIRM_BREAK_MIRROR_FOLDERS 2901
#define IDS_CONFIRM_BREAK_MIRROR_UNNAMED 2902
#define IDS_BREAK_MIRROR_FOLDER_KEPT 2903
#define IDS_BREAK_MIRROR_FOLDERS_KEPT 2904
#define IDS_PATH_REASON_NOT_NTFS_AT 2905
#define IDS_DELETE_OTHER_SYSTEM 1710
#define IDS_ADD_MIRROR_ON_FAILING_DISK 1711
#define IDS_NEW_MIRROR_ON_FAILING_DISK 1712
#define IDS_CONFIRM_SET_ACTIVE_STARTING 1713
#define IDS_CONFIRM_WIPE_STARTING_DISK_NAMED 1715

// A new volume that cannot be found again after its creation; a context-menu command refused for
// the block the menu was opened for; the question and the wait of a close while an operation
// that must not be cut short runs.
#define IDS_NEW_VOLUME_NOT_FOUND 1740
#define IDS_MENU_TARGET_GONE 1741
#define IDS_MENU_TARGET_REFUSED 1742
#define IDS_CLOSE_WHILE_OPERATION 1743
#define IDS_CLOSE_WAITING 1744
#define IDS_CLOSE_WAITING_PERCENT 1745
// A disk as the whole-disk wipe names it: its number and its model.
#define IDS_DISK_NUMBER_MODEL 1746
// The operations that must not be cut short, as the close question names them.
#define IDS_OPERATION_RESIZE 1747
#define IDS_OPERATION_TO_LOGICAL 1748
#define IDS_OPERATION_TO_PRIMARY 1749
#define IDS_OPERATION_TO_BASIC 1750
#define IDS_OPERATION_TO_DYNAMIC 1751
#define IDS_OPERATION_TO_MBR 1752
#define IDS_OPERATION_TO_GPT 1753
// The other running operations as the close question names them; the question while one that a
// cancel stops runs, the line naming the others that run beside it, and the reason a log-off or
// shut-down is refused while one runs.
#define IDS_OPERATION_FORMAT 2050
#define IDS_OPERATION_WIPE 2051
#define IDS_OPERATION_DEFRAGMENT 2052
#define IDS_OPERATION_EXTEND 2053
#define IDS_OPERATION_CREATE 2054
#define IDS_OPERATION_DELETE 2055
#define IDS_OPERATION_OTHER 2056
#define IDS_CLOSE_WHILE_STOPPABLE 2057
#define IDS_CLOSE_ALSO_RUNNING 2058
#define IDS_OPERATION_OF 2059
#define IDS_SESSION_END_REFUSED 2060

// A disk the database lists but that is not there, and a volume whose data cannot be read:
// which member is lost or away, on which disk, and what brings it back.
#define IDS_STATE_MISSING 1850
#define IDS_STATE_MISSING_DETAIL 1851
#define IDS_MEMBER_DISK_OFFLINE 1852
#define IDS_VOLUME_UNREADABLE_MEMBER_AWAY 1853
#define IDS_VOLUME_UNREADABLE_MEMBER_FAILED 1854
#define IDS_VOLUME_UNREADABLE_MEMBER_GONE 1855
#define IDS_REFUSED_MEMBER_FAILED 1856
// A copy not yet current deleted from its own block; a wipe that failed after it had written.
#define IDS_DELETE_LOSES_CURRENT_COPY 1857
#define IDS_MEMBER_RESYNCHRONISING 1858
#define IDS_MEMBER_OUT_OF_DATE 2120
#define IDS_VOLUME_UNREADABLE_MEMBER_OUT_OF_DATE 2121
#define IDS_REFUSED_MEMBER_OUT_OF_DATE 2122
#define IDS_REFUSED_MEMBER_OUT_OF_DATE_WAITS 2123
#define IDS_VOLUME_MEMBER_OUT_OF_DATE 2124
#define IDS_CLOSE_WIPE_TOOK_FILE_SYSTEM 2520
#define IDS_CLOSE_WIPE_TOOK_LAYOUT 2521
// The close question again once what it named has ended and nothing else runs.
#define IDS_CLOSE_OPERATION_ENDED 2716
// The volume's data cannot be read, said once before what brings back each member; a volume on an
// offline disk is not deleted, and one on a missing disk loses its data when it is.
#define IDS_VOLUME_UNREADABLE 2280
#define IDS_VOLUME_UNREADABLE_MEMBER_MISSING 2281
#define IDS_VOLUME_UNREADABLE_MEMBER_OUT_OF_DATE_WAITS 2282
#define IDS_REFUSED_DELETE_DISK_OFFLINE 2283
#define IDS_DELETE_MISSING_DATA_LOST 2284
#define IDS_DELETE_MISSING_FILE_SYSTEM_LOST 2285
#define IDS_PARTITION_MOVED 2480
#define IDS_PARTITION_MOVED_RESIZED 2481
// The volume-size wizards' disk page: a typed size refused with its range, the labels that say
// what the two sizes hold, and a Finish that changes nothing.
#define IDS_VOLUME_SHARE_RANGE 2482
#define IDS_VOLUME_SHARE_FIXED 2483
#define IDS_VOLUME_SHARE_LABEL 2484
#define IDS_VOLUME_ROOM_LABEL 2485
#define IDS_VOLUME_SIZE_UNCHANGED 2486
// The resize dialog's refusal when one start only holds the size chosen.
#define IDS_RESIZE_MOVE_TO_START 2487
#define IDS_RESIZE_START_MUST_BE 2488
#define IDC_VOLUME_ROOM_LABEL 2518
#define IDC_VOLUME_SHARE_LABEL 2519
#define IDS_WIPE_FAILED_DISK 1859
#define IDS_WIPE_FAILED_SPACE 1860

// A file system the engine cannot make smaller (exFAT, UDF, CDFS, RAW): the resize dialog's
// line that says so, and its refusal of a smaller size. A wipe that stopped before its end: what
// it had already overwritten of a disk or of a partition or volume.
#define IDS_RESIZE_KEEPS_SIZE 1680
#define IDS_RESIZE_NOT_SMALLER 1681
#define IDS_WIPE_STOPPED_DISK 1682
#define IDS_WIPE_STOPPED_SPACE 1683

// Only a current copy is kept or counted: the warning over a kept mirror copy that is out of
// date, the question before the only current copy goes while the other is out of date, the
// refusal to remove the only current copy, a volume whose current data a wipe of another disk
// leaves on disks away, and the member a wipe of the volume does not write.
#define IDS_MIRROR_KEPT_OUT_OF_DATE 2200
#define IDS_CONFIRM_REMOVE_CURRENT_COPY 2201
#define IDS_REMOVE_CURRENT_COPY_RECONNECT 2202
#define IDS_REMOVE_CURRENT_COPY_WORKS_AGAIN 2203
#define IDS_REMOVE_MIRROR_ONLY_CURRENT_COPY 2204
#define IDS_WIPE_DISK_KEPT_AWAY 2205
#define IDS_WIPE_NOTE_MEMBER_NOT_WRITTEN 2206

// The resize dialog's refusal of a size that fits only when the partition moves (its start's
// range and the largest size at its present start), and of a start for a size that fits only
// where the partition is. A new volume's member that no single free region of its disk holds.
#define IDS_RESIZE_MOVE_FOR_SIZE 1900
#define IDS_RESIZE_START_STAYS 1901
#define IDS_VOLUME_MEMBER_NO_ROOM 1902

// A disk map without a drive row says so where the rows would be, with what the engine said at
// its start (a disk set it refused).
#define IDS_MAP_NO_DISKS 1320
#define IDS_MAP_ENGINE_SAYS 1321

// The question before a move names the old and the new start. The box after a drive-letter and
// mount-folder change the engine refused in part: what was done, what was not and why. The
// questions over a partition whose file system the engine does not name, and over an empty
// extended partition.
#define IDS_CONFIRM_MOVE_NAMED 1950
#define IDS_CONFIRM_MOVE_RESIZE_NAMED 1951
#define IDS_LETTERS_PARTLY_DONE 1952
#define IDS_LETTERS_NOTHING_DONE 1953
#define IDS_LETTERS_DONE_LABEL 1954
#define IDS_LETTERS_DONE_LETTER 1955
#define IDS_LETTERS_DONE_NO_LETTER 1956
#define IDS_LETTERS_DONE_PATH_REMOVED 1957
#define IDS_LETTERS_DONE_PATH_ADDED 1958
#define IDS_LETTERS_PATH_NOT_ADDED 1959
#define IDS_LETTERS_PATH_NOT_REMOVED 1960
#define IDS_LETTERS_PATH_NOT_TRIED 1961
#define IDS_PATH_REASON_NOT_NTFS 1962
#define IDS_PATH_REASON_TAKEN 1963
#define IDS_PATH_REASON_INVALID 1964
#define IDS_PATH_REASON_NOT_MOUNTED 1965
#define IDS_PATH_REASON_BUSY 1966
#define IDS_PATH_REASON_CODE 1967
#define IDS_CONFIRM_FORMAT_UNKNOWN_FS 1970
#define IDS_DELETE_UNKNOWN_FS 1971
#define IDS_CONFIRM_DELETE_EMPTY_EXTENDED 1972
// The delete question of a partition or volume whose start a wipe of this program overwrote.
#define IDS_DELETE_WIPED_OVER 2920

// The frame work's reserved ids the scripts use, spelled as platform/framework names them (the
// code takes them from there; an identical definition is no redefinition).
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif
// What caps the largest size a resize offers (the table's reach, the GPT backup table, a file
// system's most clusters), the line of the resize dialog that names it, and the question before a
// disk that holds volumes becomes dynamic.
#define IDS_RESIZE_LIMIT_MBR_REACH 2910
#define IDS_RESIZE_LIMIT_GPT_BACKUP 2911
#define IDS_SIZE_LIMIT_FILE_SYSTEM 2912
#define IDS_CONFIRM_DYNAMIC_DATA_DISK 2913
#define IDC_RESIZE_LIMIT_NOTE 2914
// The status bar while a rescan waits, off the interface thread, for a volume's copy to be
// brought up to date before the disks are read again.
#define IDS_RESCAN_WAITS_FOR_RESYNC 2400
// The status bar after a rescan the engine gave up (it left the disks unread): while a copy is
// still being brought up to date, and while an operation runs.
#define IDS_RESCAN_NOT_READ_RESYNC 2411
#define IDS_RESCAN_NOT_READ_BUSY 2412
// The status bar while a close waits for that rescan to answer.
#define IDS_CLOSE_WAITS_FOR_RESCAN 2413

// Every copy judged by its record: a copy away told apart by what it holds, a copy never
// completed, one the record cannot tell of, and a copy on a foreign disk.
#define IDS_MEMBER_DISK_FOREIGN 2780
#define IDS_MEMBER_INCOMPLETE 2781
#define IDS_MEMBER_RECORD_UNKNOWN 2782
#define IDS_MEMBER_AWAY_WITH_RECORD 2783
#define IDS_MIRROR_KEPT_ON_FOREIGN 2784
#define IDS_MIRROR_KEPT_INCOMPLETE 2785
#define IDS_MIRROR_KEPT_UNKNOWN 2786
#define IDS_REMOVE_CURRENT_COPY_CONNECT 2787
#define IDS_REMOVE_CURRENT_COPY_IMPORT 2788
#define IDS_CONFIRM_REMOVE_ONLY_DATA 2789
#define IDS_CONFIRM_REMOVE_CANNOT_TELL 2790
#define IDS_REMOVE_MIRROR_ONLY_COPY_AWAY 2791
#define IDS_MIRROR_KEPT_ON_OFFLINE 2792
#define IDS_REMOVE_MIRROR_ONLY_COMPLETE_COPY 2793
#define IDS_WIPE_NOTE_MEMBERS_WRITTEN 2794
#define IDS_DELETE_DATA_LOST_FOR_GOOD 2795
#define IDS_REFUSED_MEMBER_MISSING 2796
#define IDS_REFUSED_MEMBER_OFFLINE 2797
#define IDS_REFUSED_MEMBER_FOREIGN 2798

#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif

#endif // QUONRS_IDS_H
