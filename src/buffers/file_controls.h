#pragma once

class QWidget;

// The store page on Frame9 ("存储文件"): the start and length boxes and comStoreFile.
void build_store_page(QWidget *Frame9);

// The data-file controls beside the program-file row of Frame5: comLoadDataFile,
// txtDataFileStart, txtDataFileCheckSum, cheClearDataBuffer. They are hidden from the start
// and nothing shows them; a data image comes in through a project file.
void build_data_file_controls(QWidget *Frame5);
