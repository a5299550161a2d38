#pragma once

// Every routine of the data files in one include: the program folder and its files
// (ProgramFolder.h), existence and restore from Backup (FileRestore.h), what a whole
// file holds (WholeRules.h), the set copies (BackupSet.h), the sequential files
// (TextFile.h) and the record files with their lock (RecordFile.h).

#include "BackupSet.h"
#include "FileRestore.h"
#include "ProgramFolder.h"
#include "RecordFile.h"
#include "TextFile.h"
#include "WholeRules.h"
