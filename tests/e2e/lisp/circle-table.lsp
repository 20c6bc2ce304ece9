;;; CIRCLES>FILE writes every circle as a line "x,y,radius" to the file named by
;;; *circle-table*; FILE>CIRCLES reads such a file back and draws each circle moved
;;; right by 100. A program that reads and writes a text file.

(defun split (text separator / at parts)
  (while (setq at (vl-string-search separator text))
    (setq parts (cons (substr text 1 at) parts)
          text (substr text (+ at 1 (strlen separator)))))
  (reverse (cons text parts)))

(defun c:circles>file (/ ss i data center out)
  (setq ss (ssget "X" '((0 . "CIRCLE")))
        out (open *circle-table* "w")
        i 0)
  (write-line "# x,y,radius" out)
  (repeat (if ss (sslength ss) 0)
    (setq data (entget (ssname ss i))
          center (cdr (assoc 10 data))
          i (1+ i))
    (write-line (strcat (rtos (car center) 2 2) "," (rtos (cadr center) 2 2) ","
                        (rtos (cdr (assoc 40 data)) 2 2))
                out))
  (close out)
  (princ))

(defun c:file>circles (/ in line fields count)
  (setq in (open *circle-table* "r") count 0)
  (if (null in)
    (princ (strcat "\nCannot read " *circle-table*))
    (progn
      (while (setq line (read-line in))
        (setq line (vl-string-trim " \t" line))
        (if (and (/= line "") (/= (substr line 1 1) "#"))
          (progn
            (setq fields (mapcar 'atof (split line ",")))
            (entmake (list '(0 . "CIRCLE")
                           (list 10 (+ 100.0 (car fields)) (cadr fields) 0.0)
                           (cons 40 (caddr fields))))
            (setq count (1+ count)))))
      (close in)
      (princ (strcat "\n" (itoa count) " circles read"))))
  (princ))
