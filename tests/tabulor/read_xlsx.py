#!/usr/bin/python3
"""Prints what an independent reader (openpyxl) finds in an .xlsx file, as JSON: the sheet names, every
cell that holds a value (row and column from 1, openpyxl's data type, the value) and the column widths."""
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = [[c.row, c.column, c.data_type, c.value]
         for row in sheet.iter_rows() for c in row if c.value is not None]
widths = {str(openpyxl.utils.column_index_from_string(letter)): d.width
          for letter, d in sheet.column_dimensions.items() if d.customWidth}
print(json.dumps({"sheets": book.sheetnames, "cells": cells, "widths": widths}))
