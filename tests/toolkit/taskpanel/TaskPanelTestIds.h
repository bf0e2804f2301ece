#pragma once
// String ids of the task-panel tests (TaskPanelTestStrings.rc).
#define kIdTasks 300
#define kIdDetails 302
#define kIdCreate 482
#define kIdFormat 227
#define kIdDelete 280
#define kIdMissing 9999
