* A program that ends with its alternate file open leaves the file whole:
* its last line and the end-of-file mark, without the line end the terminal
* writes after the last output line.
SET SAFETY OFF
SET ALTERNATE TO open.txt
SET ALTERNATE ON
? "last"
