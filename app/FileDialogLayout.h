#pragma once

class QFileDialog;

// Qt's own file dialog, laid out for the texts of the language in use: the list of places as wide as its
// names, each column of the file list as wide as its caption.
void fitFileDialog(QFileDialog& dialogP);
