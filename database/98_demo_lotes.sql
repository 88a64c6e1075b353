-- Demo slaughter day of company 1 (tomorrow, the date the traced lots list proposes): four
-- orders, one receipt without a GTA, one receipt with two lots and a GTA per lot, a
-- disqualified lot, D.I.A. documents (one without ear tag), slaughter registrations and
-- anomalies; today's schedule is closed and holds a closed GTA.

INSERT INTO orbex_fin.cidade (id_cidade, descricao, uf) VALUES
  (1, 'Ribas do Rio Pardo', 'MS'),
  (2, 'Rio Verde', 'GO'),
  (3, 'Cáceres', 'MT')
ON CONFLICT DO NOTHING;
INSERT INTO orbex_fin.cep (cep, codigo_cidade) VALUES
  ('79180-000', 1), ('75900-000', 2), ('78200-000', 3)
ON CONFLICT DO NOTHING;
UPDATE orbex_pec.propriedade_rural SET cep = '79180-000' WHERE id_propriedade_rural = 1;
UPDATE orbex_pec.propriedade_rural SET cep = '75900-000' WHERE id_propriedade_rural = 2;
UPDATE orbex_pec.propriedade_rural SET cep = '78200-000' WHERE id_propriedade_rural = 3;

INSERT INTO orbex_mat.estado (uf, nome) VALUES
  ('MS', 'Mato Grosso do Sul'), ('GO', 'Goiás'), ('MT', 'Mato Grosso'), ('SP', 'São Paulo')
ON CONFLICT DO NOTHING;

UPDATE orbex_pec.motivo_desclassificacao SET visib_curral = 1, codigo = 1 WHERE sigla = 'IDA';
UPDATE orbex_pec.motivo_desclassificacao SET visib_curral = 1, codigo = 2 WHERE sigla = 'SEX';
UPDATE orbex_pec.motivo_desclassificacao SET visib_curral = 1, codigo = 3 WHERE sigla = 'BRI';
UPDATE orbex_pec.motivo_desclassificacao SET visib_curral = 0, codigo = 4 WHERE sigla = 'CAN';
UPDATE orbex_pec.motivo_desclassificacao SET visib_curral = 1, codigo = 5 WHERE sigla = 'ANT';

INSERT INTO orbex_pec.destino_abate (id_destino_abate, descricao, forma_classificacao_cronologia) VALUES
  (1, 'Mercado interno', 'D'),
  (2, 'Exportação - Lista Trace', 'D')
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.destino_abate_motivo
  (id_destino_abate, motivo_desclassificacao, resultado_classificacao, desclassifica) VALUES
  (2, 'IDA', 'DE', 1),
  (2, 'SEX', 'DE', 1),
  (2, 'BRI', 'EX', 0)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.idade (id_idade, descricao) VALUES
  (1, 'Até 12 meses'), (2, '13 a 24 meses'), (3, '25 a 36 meses'), (4, 'Acima de 36 meses')
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.raca (id_raca, descricao) VALUES
  (1, 'Nelore'), (2, 'Angus'), (3, 'Cruzamento industrial')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.ordem_compra_gado
  (id_ordem_compra_gado, codigo_empresa, id_propriedade_rural, id_entidade_proprietario, id_linha_producao,
   id_destino_abate, data_emissao) VALUES
  (101, 1, 1, 1, 1, 2, current_date - 5),
  (102, 1, 2, 2, 1, 1, current_date - 5),
  (103, 1, 3, 3, 1, 2, current_date - 4),
  (104, 1, 1, 1, 1, 2, current_date - 6)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario, data_emissao) VALUES
  (1001, 101, 1, current_date - 1),
  (1002, 102, 2, current_date - 1),
  (1003, 103, 3, current_date - 1),
  (1004, 104, 1, current_date - 2)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) VALUES
  (2001, 1001, 1, 20),
  (2002, 1002, 2, 15),
  (2003, 1002, 3, 10),
  (2004, 1003, 1, 12),
  (2005, 1004, 1, 6)
ON CONFLICT DO NOTHING;

-- Tomorrow's schedule is open; today's is closed.
INSERT INTO orbex_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia, data_fechamento, id_destino_abate) VALUES
  (301, 101, current_date + 1, 1, NULL, 2),
  (302, 102, current_date + 1, 2, NULL, 1),
  (303, 102, current_date + 1, 3, NULL, 1),
  (304, 103, current_date + 1, 4, NULL, 2),
  (305, 104, current_date, 1, current_date, 2)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.lote_abate_curral
  (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, quantidade, quantidade_emergencia, rastreado) VALUES
  (401, 301, 2001, 20, 1, 1),
  (402, 302, 2002, 15, 0, 1),
  (403, 303, 2003, 10, 0, 1),
  (404, 304, 2004, 12, 0, 0),
  (405, 305, 2005, 6, 0, 1)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.nota_fiscal_produtor
  (id_nota_fiscal_produtor, numero_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural, id_entidade) VALUES
  (601, 3456, 101, 1, 1),
  (602, 3457, 102, 2, 2),
  (603, 3458, 102, 2, 2),
  (604, 3459, 103, 3, 3),
  (605, 3460, 104, 1, 1)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, quantidade) VALUES
  (701, 601, 20), (702, 602, 15), (703, 603, 10), (704, 604, 12), (705, 605, 6)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.gta
  (id_gta, codigo_empresa, id_recebimento_gado, id_lote_abate, numero_gta, serie, uf, modelo, data_emissao,
   data_validade, valor_gta, codigo_estab_origem, id_nota_fiscal_produtor, especie_animal, marca_rebanho,
   faixa1_m, faixa2_m, faixa3_m, faixa4_m, faixa5_m, faixa1_f, faixa2_f, faixa3_f, faixa4_f, faixa5_f,
   guia_recolhimento, brucelose, tuberculose, aie, outro, vacina_febre_aftosa, data_febre_aftosa,
   desclassificado, motivo_desclassificacao, justificativa, data_desclassificacao, usuario_desclassificacao,
   fechado, data_fechamento, usuario_fechamento) VALUES
  (501, 1, 1001, 301, 123456, 'AB', 'MS', '072006', current_date - 2, current_date + 10, 15.5, '5001234', 601,
   'B', 'SR', 0, 8, 12, 0, 0, 0, 0, 0, 0, 0, 'Frigorífico Sul', 1, 1, 0, 0, 1, current_date - 90,
   0, NULL, NULL, NULL, NULL, 0, NULL, NULL),
  (502, 1, 1002, 302, 223344, 'GO', 'GO', '072006', current_date - 2, current_date + 10, 12.0, '5202020', 602,
   'B', 'BV', 0, 0, 0, 0, 0, 0, 5, 10, 0, 0, 'Frigorífico Sul', 1, 0, 0, 0, 1, current_date - 60,
   0, NULL, NULL, NULL, NULL, 0, NULL, NULL),
  (503, 1, 1002, 303, 223345, 'GO', 'GO', '011995', current_date - 2, current_date + 10, 8.0, '5202020', 603,
   'B', 'BV', 0, 0, 0, 0, 0, 4, 6, 0, 0, 0, 'Frigorífico Sul', 0, 0, 0, 0, 0, NULL,
   1, 'BRI', 'Brinco ilegível', current_date - 1, 'GERENTE', 0, NULL, NULL),
  (504, 1, 1004, 305, 334455, 'MS', 'MS', '072006', current_date - 3, current_date + 5, 6.0, '5001234', 605,
   'B', 'SR', 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 'Frigorífico Sul', 1, 1, 0, 0, 1, current_date - 90,
   0, NULL, NULL, NULL, NULL, 1, current_date, 'GERENTE')
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.historico_anomalia_gta
  (id_historico_anomalia_gta, id_gta, resultado_classificacao, motivo_desclassificacao) VALUES
  (1, 503, 'EX', 'BRI')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.dia
  (id_dia, numero_dia, id_gta, sexo, data_nascimento, idade_meses, id_idade, id_raca, desclassificado,
   motivo_desclassificacao, id_sem_brinco) VALUES
  (801, '0760000000000001', 501, 'M', current_date - 600, 20, 2, 1, 0, NULL, NULL),
  (802, '0760000000000002', 501, 'M', current_date - 610, 20, NULL, 1, 0, NULL, NULL),
  (803, '0760000000000003', 501, 'M', current_date - 800, NULL, 3, 2, 1, 'IDA', NULL),
  (804, '0760000000000004', 501, 'M', current_date - 820, 27, NULL, 1, 0, NULL, 1),
  (805, '0520000000000011', 502, 'F', current_date - 700, 23, 2, 3, 0, NULL, NULL),
  (806, '0520000000000012', 502, 'F', current_date - 900, 30, 3, 3, 0, NULL, NULL),
  (807, '0760000000000099', 504, 'M', current_date - 650, 21, 2, 1, 0, NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.historico_anomalia_dia
  (id_historico_anomalia_dia, id_dia, resultado_classificacao, motivo_desclassificacao) VALUES
  (1, 803, 'DE', 'IDA')
ON CONFLICT DO NOTHING;

INSERT INTO orbex_pec.registro_abate (id_registro_abate, id_lote_abate, id_dia, numero_brinco, sequencia_abate) VALUES
  (901, 301, 801, '0760000000000001', 1),
  (902, 301, 802, '0760000000000002', 2),
  (903, 305, 807, '0760000000000099', 1)
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.registro_curral (id_registro_curral, id_dia, resultado_classificacao) VALUES
  (1, 801, 'OK'), (2, 802, 'OK'), (3, 803, 'DE')
ON CONFLICT DO NOTHING;
INSERT INTO orbex_pec.historico_anomalia
  (id_historico_anomalia, id_registro_abate, resultado_classificacao, motivo_desclassificacao, ponto_controle) VALUES
  (1, 902, 'EX', 'BRI', 'CAL')
ON CONFLICT DO NOTHING;
